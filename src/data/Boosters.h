#pragma once
// The boosters a player switches on before a match (POWER, HP, KI): the choice made in the booster
// dialog, the charges it spends from the profile when the match starts, and the charges a watched
// advertisement grants. The fighters read the result through the game manager's flags.
//
//   BoosterChoice c;  c.Select(profile, BoosterType::HP);  BoosterFlags f = c.Spend(profile, mode);
#include <array>
#include <string_view>

#include "framework/GameTypes.h"

struct GameSaveData;

// Index of a booster, as the dialog's rows and the profile's charges are ordered.
enum class BoosterType { POWER = 0, HP = 1, KI = 2 };
inline constexpr int kBoosterCount = 3;

// What a booster's row says.
enum class BoosterState {
    USED,  // selected for the coming match
    USE,   // one or more charges: pressing selects it
    ADS,   // no charge: pressing offers an advertisement
};

// The boosters active in one match.
struct BoosterFlags {
    bool power = false;
    bool hp = false;
    bool ki = false;
    bool operator==(const BoosterFlags&) const = default;
};

// The profile's charge count of a booster.
int& BoosterCharges(GameSaveData& profile, BoosterType type);
int BoosterCharges(const GameSaveData& profile, BoosterType type);
// "POWER", "HP" or "KI" (the name the tracking reports).
std::string_view BoosterName(BoosterType type);

class BoosterChoice {
public:
    // Boosters selected for the coming match; none when the dialog opens.
    std::array<bool, kBoosterCount> mUsed{};

    void Clear() { mUsed = {}; }
    bool Used(BoosterType type) const { return mUsed[size_t(type)]; }
    BoosterState StateOf(const GameSaveData& profile, BoosterType type) const;
    // A press on the booster's button. True when it was selected now; false when it was already
    // selected (a selection is not undone) or has no charge (the caller offers an advertisement).
    bool Select(const GameSaveData& profile, BoosterType type);
    // Starting the match: every selected booster that still has a charge spends one and is on;
    // in training nothing is spent and nothing is on. Charges never go below zero.
    BoosterFlags Spend(GameSaveData& profile, GameMode mode) const;
};

// A rewarded advertisement watched to the end for a booster: BOOST_BONUS_TIME more charges.
void GrantBoosterCharges(GameSaveData& profile, BoosterType type);
