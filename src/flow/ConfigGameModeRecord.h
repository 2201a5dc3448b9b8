#pragma once
// The rules and reward of one mode at one difficulty.
#include "flow/TableKey.h"
#include "framework/GameTypes.h"
#include "framework/JsonReader.h"

#include <string>
#include <string_view>

struct ConfigGameModeRecord {
    int id = 0;        // GameMode value + 6 x GameDifficult value
    std::string name;  // mode title
    int reward = 0;    // base Zeni reward of a match
    int limit_time = 0;
    std::string trainer_img;
    std::string rule;   // rule text of the mode screen
    int difficult = 0;  // a GameDifficult value

    GameDifficult GetGameDifficult() const { return static_cast<GameDifficult>(difficult); }

    using KeyField = TableKey (*)(const ConfigGameModeRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigGameModeRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};
