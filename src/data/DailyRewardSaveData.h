#pragma once
// The player's place on the daily login track, kept inside the profile so that a login reward
// and the record that it was claimed are written by one save.
#include "data/DateTime.h"

struct DailyRewardSaveData {
    static constexpr int kSaveVersion = 1;

    int SAVE_VERSION = kSaveVersion;
    int ClaimedDay = 0;            // steps claimed so far = index of the next step
    data::CivilDate LastClaimDay;  // universal date of the last claim (of the first start before any)

    bool operator==(const DailyRewardSaveData&) const = default;
};
