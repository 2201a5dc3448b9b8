#pragma once
// What a fighter reads from the match it is in. The game manager implements it; fighter code
// sits below it and only sees this. The defaults are those of a fresh game manager and profile.
#include <cstdint>

#include "framework/GameTypes.h"

class IFighterRules {
public:
    virtual ~IFighterRules() = default;
    virtual GameMode gameMode() const = 0;
    // The difficulty saved in the player's profile: the last one chosen, which a training match
    // (always played at MEDIUM) leaves as it was.
    virtual GameDifficult savedDifficult() const { return GameDifficult::EASY; }
    // Boosters switched on for this match.
    virtual bool BoostHp() const { return false; }
    virtual bool BoostKi() const { return false; }
    virtual bool BoostPower() const { return false; }
    // HP points the player's fighter carries into the next survival fight; 0 or less: none.
    virtual int32_t currentHP() const { return 0; }
    virtual bool IsTutorialMatch() const { return false; }
    // Two players on one machine: both fighters play by the same rules, whatever the profile's
    // saved difficulty.
    virtual bool twoPlayers() const { return false; }
    // Survival: true once the chain of opponents is over (or in any other mode), so the fallen
    // opponent ends the match; false while another enemy is still to come.
    virtual bool CheckEndSurvivalMode() const { return true; }
};
