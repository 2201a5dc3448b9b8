#pragma once
// The texts of the collection and the lucky spin, looked up by key in the player's language
// (placeholders are filled with FillPlaceholders, framework/TextFormat.h).
#include <string>
#include <string_view>

std::string EconomyText(std::string_view key);
