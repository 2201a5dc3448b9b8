#pragma once
// The texts of the collection and the lucky spin, looked up by key in the player's language.
#include <initializer_list>
#include <string>
#include <string_view>

std::string EconomyText(std::string_view key);
// The text of key with "{0}", "{1}", ... replaced by the values in order.
std::string EconomyText(std::string_view key, std::initializer_list<std::string> values);
