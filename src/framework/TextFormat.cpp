/*
 * Copies a text in one pass from left to right, putting arguments in place of numbered braces.
 */
#include "framework/TextFormat.h"

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            size_t digits = i + 1;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
            // For "{0:D2}" digits stops at the colon and close is the last brace. The two-digit
            // limit also keeps stoul in range.
            if (close != std::string_view::npos && digits > i + 1 &&
                (digits == close || text[digits] == ':') && digits - i - 1 <= 2) {
                const size_t index = std::stoul(std::string(text.substr(i + 1, digits - i - 1)));
                if (index < args.size()) {
                    // Scanning resumes behind the brace in text, so inserted arguments are not
                    // searched.
                    out += *(args.begin() + index);
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}
