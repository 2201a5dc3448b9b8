#pragma once
// Reads the save file and the stored profile of a data directory without changing anything, for
// the maintainers' "save show" and "save check".
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SaveInspection {
    // {"dataDirectory", "saveFile": {...}, "profile": {...}}: the decoded container with each
    // record parsed, and the profile as stored.
    nlohmann::ordered_json document;
    std::vector<std::string> problems;  // one line per damage found; empty when all is sound
    std::vector<std::string> notes;     // what was found, for the check's summary
    bool damaged() const { return !problems.empty(); }
};

// deviceKey: the key the save file was written with (this device's identifier in the game).
SaveInspection InspectSaves(const std::filesystem::path& dataDirectory, std::string_view deviceKey);
