#pragma once
// Fills the numbered placeholders of a text (a localized text, an asset path pattern):
//
//   FillPlaceholders(Text("TOURN_WIN_COIN"), {std::to_string(25)});   // "You have win 25 Coin!!"
#include <initializer_list>
#include <string>
#include <string_view>

// The text with each placeholder {0}, {1}, ... (up to two digits) replaced by the argument of
// that index, every time it appears and in any order; "{0:D2}"-style formats take the argument
// as given. A placeholder without an argument, braces without a number, and placeholders inside
// the arguments stay as written.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args);
