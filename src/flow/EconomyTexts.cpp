#include "flow/EconomyTexts.h"

#include "services/LanguageManager.h"

std::string EconomyText(std::string_view key) {
    return LanguageManager::I().Text(key);
}

std::string EconomyText(std::string_view key, std::initializer_list<std::string> values) {
    std::string text = EconomyText(key);
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}
