#pragma once
// One fighter of the roster; its position in the fighter table is its index in the game.
#include "flow/TableKey.h"
#include "framework/GameTypes.h"
#include "framework/JsonReader.h"

#include <string>
#include <string_view>
#include <vector>

struct ConfigFighterRecord {
    std::string name;          // unique key; the profile's unlocked list holds these
    std::string display_name;  // shown in the selection and collection screens
    std::string skin_name;     // skin of the menu skeleton
    int skin_texture_id = 0;   // 1 selects the second menu skeleton graphic, else the first
    std::string image;         // avatar: "UI/MenuAvatar/{image}"
    std::string level_data;    // comma-separated power-level record names, in level order
    int ai_level = 0;
    int unlock_price = 0;  // in units of price_type (Zeni, Diamonds, ads)
    CurrencyType price_type = CurrencyType::ZENIE;
    bool Trial = false;  // may be tried for one match after an ad
    bool ignoreOnIOS = false;

    // level_data split at every ','.
    std::vector<std::string> GetLevelData() const;

    using KeyField = TableKey (*)(const ConfigFighterRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigFighterRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};
