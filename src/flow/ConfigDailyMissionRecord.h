#pragma once
// One daily task: what to count, how far, and what it pays.
#include "flow/TableKey.h"
#include "framework/GameTypes.h"
#include "framework/JsonReader.h"

#include <string>
#include <string_view>

struct ConfigDailyMissionRecord {
    int id = 0;
    std::string desciption;                          // task text
    int target = 0;                                  // count to reach
    int reward = 0;                                  // amount paid, in units of reward_type
    CurrencyType reward_type = CurrencyType::ZENIE;  // ZENIE or DIAMOND pay; others pay nothing

    using KeyField = TableKey (*)(const ConfigDailyMissionRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigDailyMissionRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};
