#pragma once
// What a fighter reads from the match it is in. The game manager implements it; fighter code
// sits below it and only sees this.
#include "framework/GameTypes.h"

class IFighterRules {
public:
    virtual ~IFighterRules() = default;
    virtual GameMode gameMode() const = 0;
};
