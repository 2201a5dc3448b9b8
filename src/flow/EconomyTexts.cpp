#include "flow/EconomyTexts.h"

#include "services/LanguageManager.h"

std::string EconomyText(std::string_view key) {
    return LanguageManager::I().Text(key);
}

std::string EconomyText(std::string_view key, std::initializer_list<std::string> values) {
    // The language's own filling, one value per "{n}".
    const std::string text = EconomyText(key);
    switch (values.size()) {
        case 0:
            return text;
        case 1:
            return FillPlaceholders(text, {*values.begin()});
        case 2:
            return FillPlaceholders(text, {*values.begin(), *(values.begin() + 1)});
        default:
            return FillPlaceholders(text, {*values.begin(), *(values.begin() + 1), *(values.begin() + 2)});
    }
}
