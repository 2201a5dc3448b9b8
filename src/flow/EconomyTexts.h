#pragma once
// The texts of the collection and the lucky spin, by key. English until the texts are looked up
// in the player's language; then this one place turns into that lookup.
#include <string>
#include <string_view>

std::string EconomyText(std::string_view key);
