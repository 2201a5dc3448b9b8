#pragma once
// The daily login track: an authored list of steps, one claimed per day, in order.
#include "framework/JsonReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DailyRewardType { Diamond = 0, Zeni = 1, Skin = 2 };
inline constexpr int kDailyRewardTypeCount = 3;
std::optional<DailyRewardType> DailyRewardTypeFromString(std::string_view name);

struct DailyRewardConfigData {
    int DayIndex = 0;  // the step's position in the track, from 0 (set at load)
    std::string Icon;  // sprite path shown in the dialog; empty: none
    DailyRewardType Reward = DailyRewardType::Diamond;
    int Amount = 0;  // Diamonds or Zeni; unused for Skin
};

struct DailyRewardConfig {
    static constexpr const char* kPath = "DataTable/ConfigDailyReward";

    std::vector<DailyRewardConfigData> Record;

    // {"records": [{"Icon", "Reward", "Amount"}, ...]}. A step not all there pays nothing rather
    // than being dropped, so the days after it keep their place; problems are logged naming
    // source and the field. Null when json is not such a table.
    static std::optional<DailyRewardConfig> FromJson(const Orvelkit::Json& json, std::string_view source);
    // The authored track; empty (logged) when it is missing or broken.
    static DailyRewardConfig Load();
};
