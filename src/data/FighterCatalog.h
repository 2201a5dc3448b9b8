#pragma once
// What the profile needs to know about the roster: each fighter's name and how it is unlocked,
// in table order. The fighter table (flow/) fills it when it loads; the profile only reads it,
// so data/ does not reach up into the tables.
#include "framework/GameTypes.h"

#include <string>
#include <vector>

struct FighterUnlock {
    std::string name;
    CurrencyType priceType = CurrencyType::ZENIE;
    int unlockPrice = 0;  // Zeni, Diamonds or ads, by priceType
};

class FighterCatalog {
public:
    static void Set(std::vector<FighterUnlock> fighters) { fighters_() = std::move(fighters); }
    static const std::vector<FighterUnlock>& Get() { return fighters_(); }

private:
    static std::vector<FighterUnlock>& fighters_() {
        static std::vector<FighterUnlock> list;
        return list;
    }
};
