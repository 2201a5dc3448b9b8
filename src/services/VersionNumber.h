#pragma once
// Release versions compared as numbers, part by part: "1.10" is newer than "1.9", "1.2" equals
// "1.2.0". A leading "v" is ignored; a part counts by its leading digits ("3rc1" is 3), a part
// without digits counts 0. Text after a space or "+" is build detail and ignored.
#include <string_view>

// Negative when a is older than b, 0 when equal, positive when newer.
int CompareVersions(std::string_view a, std::string_view b);
// Whether published names a version newer than installed; an empty published version never is.
bool IsNewerVersion(std::string_view published, std::string_view installed);
