#pragma once
// Names for unreadable player data kept aside in the data directory instead of being overwritten.
#include <string>
#include <string_view>

// "<base>.unreadable-20261223T052500Z<extension>", with "-2", "-3"... before the extension when a
// file of that name already exists, so that nothing kept aside is ever replaced.
std::string AsideFileName(std::string_view base, std::string_view extension = {});
