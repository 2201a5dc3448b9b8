#pragma once
// Fills "{0}" in a text (a localized text, an asset path pattern) with a value.
//
//   FormatText(Text("TOURN_WIN_COIN"), std::to_string(25));   // "You have win 25 Coin!!"
#include <string>
#include <string_view>

inline std::string FormatText(std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
