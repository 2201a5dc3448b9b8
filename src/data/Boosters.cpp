/*
 * Keeps the rules for choosing, spending and granting booster charges. Every path reaches the
 * profile's three counters through BoosterCharges. Select only marks a booster; the charge is
 * taken later by Spend.
 */
#include "data/Boosters.h"

#include "data/GameSaveData.h"
#include "framework/GameConfig.h"

// Returns a reference into the profile, so callers change the stored count through it. Any value
// other than POWER or HP lands on KI.
int& BoosterCharges(GameSaveData& profile, BoosterType type) {
    switch (type) {
        case BoosterType::POWER:
            return profile.boostPower;
        case BoosterType::HP:
            return profile.boostHp;
        case BoosterType::KI:
        default:
            return profile.boostKi;
    }
}

int BoosterCharges(const GameSaveData& profile, BoosterType type) {
    // The cast only reuses the switch above; the count is read and returned by value.
    return BoosterCharges(const_cast<GameSaveData&>(profile), type);
}

std::string_view BoosterName(BoosterType type) {
    switch (type) {
        case BoosterType::POWER:
            return "POWER";
        case BoosterType::HP:
            return "HP";
        case BoosterType::KI:
        default:
            return "KI";
    }
}

BoosterState BoosterChoice::StateOf(const GameSaveData& profile, BoosterType type) const {
    // Selection wins over the count, so a selected booster without charges is still USED.
    if (Used(type)) return BoosterState::USED;
    return BoosterCharges(profile, type) > 0 ? BoosterState::USE : BoosterState::ADS;
}

bool BoosterChoice::Select(const GameSaveData& profile, BoosterType type) {
    if (Used(type) || BoosterCharges(profile, type) <= 0) return false;
    mUsed[size_t(type)] = true;
    return true;
}

// Leaves the selection as it is, so a second call would spend again.
BoosterFlags BoosterChoice::Spend(GameSaveData& profile, GameMode mode) const {
    BoosterFlags flags;
    if (mode == GameMode::TRANING) return flags;
    const auto spend = [&](BoosterType type, bool& on) {
        int& charges = BoosterCharges(profile, type);
        if (!Used(type) || charges <= 0) return;
        charges -= 1;
        on = true;
    };
    spend(BoosterType::POWER, flags.power);
    spend(BoosterType::HP, flags.hp);
    spend(BoosterType::KI, flags.ki);
    return flags;
}

void GrantBoosterCharges(GameSaveData& profile, BoosterType type) {
    BoosterCharges(profile, type) += GameConfig::BOOST_BONUS_TIME;
}
