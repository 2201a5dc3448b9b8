#pragma once
// The player profile: currencies, unlocked fighters, daily counters, boosters, ad counters,
// last choices and the time stamps of the daily reset and the free lucky spin. Stored as one
// compact JSON text in the preferences.
#include "data/DailyRewardSaveData.h"
#include "data/DailyTaskData.h"
#include "data/DateTime.h"
#include "framework/GameTypes.h"
#include "framework/JsonReader.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameSaveData {
    int codeVersion = 0;                       // "cv": profile format number
    std::vector<std::string> unlockCharacter;  // fighter names, in unlock order
    int zeni = 0;
    int diamond = 0;
    int dayLogin = 0;
    int playedDay = 0;            // days on which the game was started; also written as "playedDay_"
    bool MatchAdsActive = false;  // interstitial cadence flag
    int ratingCounter = 0;        // 12 once the player has rated
    int rewardVideoView = 0;      // rewarded ads since the last daily reset
    bool doubleDailyTaskReward = false;
    bool refreshDailyTaskReward = false;
    int dailyDiamondRemain = 0;  // days of the 25-Diamond daily bonus left
    int froxaAdsWatched = 0;
    int Dipra_AdsWatched = 0;
    int Velko_AdsWatched = 0;
    int Cybrid17_AdsWatched = 0;
    int blackDaroAdsWatched = 0;
    int totalAdsWatched = 0;  // rewarded ads over the profile's life
    int boostPower = 0;       // booster charges
    int boostHp = 0;
    int boostKi = 0;
    std::map<int, DailyTaskData> dailyTask;  // "dt": today's task progress by task id
    GameDifficult gameDifficult = GameDifficult::EASY;
    int lastHeroChoose = 20;        // fighter index
    int lastMapChoose = 0;          // stage index
    data::DateTime lastLogin;       // moment of the last daily reset; the minimum at first
    data::DateTime lastFreeCasino;  // moment of the last free lucky spin
    // "dailyreward": the login track; a profile without it starts the track today.
    DailyRewardSaveData dailyReward;
    // "latestTimeSeen": the latest moment the clock gave; an earlier reading is taken as this.
    data::DateTime latestTimeSeen;

    // A lucky-spin prize drawn when the spin started and not yet paid. It is saved together with
    // the spin's price, so a spin cut short (the game closed mid-spin) neither charges twice nor
    // loses its prize: the next visit to the wheel pays it. Stored as "casinoPending" only while
    // one is waiting.
    struct PendingSpin {
        int slot = -1;     // wheel slot 0..7; -1: none waiting
        int type = 0;      // CasinoRewardType
        int amount = 0;    // Zeni or Diamonds (1 for a fighter)
        std::string hero;  // the jackpot fighter's name for a fighter prize
        bool operator==(const PendingSpin&) const = default;
    };
    PendingSpin casinoPending;
    // Serial of the last tournament whose champion's prize was paid: written in the same save as
    // the prize, so a bracket cut off before its end was saved is not paid again. 0: none; only
    // stored when set.
    int tournamentPaid = 0;

    // Compact text, members in the stored order; dates in the clock's zone.
    std::string ToJsonText(const data::Clock& clock) const;
    nlohmann::ordered_json ToJson(const data::Clock& clock) const;

    // Members in any order; a missing member keeps its default (lastFreeCasino: a year before
    // now), an undeclared one is ignored, a mistyped one is logged naming `source` and the field.
    static GameSaveData FromJson(const nlohmann::ordered_json& json, std::string_view source,
                                 const data::Clock& clock);
    // Null when text is not a JSON object.
    static std::optional<GameSaveData> Parse(std::string_view text, std::string_view source,
                                             const data::Clock& clock);

    bool operator==(const GameSaveData&) const = default;
};
