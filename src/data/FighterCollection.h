#pragma once
// The rules of the fighter collection: which fighters it lists and in what order, buying one with
// Zeni or Diamonds, and the per-fighter ad counters of the fighters unlocked by watching ads.
// The menu (flow/CollectionMenu) only shows what these answer.
#include "data/FighterCatalog.h"
#include "framework/GameTypes.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class DataManager;
struct GameSaveData;

namespace collection {

// The order of the price types on screen.
inline constexpr CurrencyType sFighterOrderByCurrency[] = {
    CurrencyType::DIRECT_ADS, CurrencyType::ZENIE, CurrencyType::DIAMOND,     CurrencyType::CASINO,
    CurrencyType::NOEL_GIFT,  CurrencyType::ADS,   CurrencyType::COMMING_SOON};

// Catalogue indices of the fighters the collection lists, in display order: coming-soon fighters
// are left out, seasonal gifts only once owned; grouped by price type, cheapest first. Each
// fighter appears once, however often the profile names it.
std::vector<size_t> BuildOrder(const std::vector<FighterUnlock>& fighters,
                               const std::function<bool(std::string_view)>& isUnlocked);

// The profile's ad counter towards a fighter; null for a fighter that has none.
int* AdCounter(GameSaveData& profile, std::string_view name);
int AdProgress(const GameSaveData& profile, std::string_view name);  // 0 when it has no counter
// The analytics event of one ad watched towards it; empty when it has no counter.
std::string_view AdEvent(std::string_view name);

enum class BuyResult {
    Unlocked,
    AlreadyOwned,
    NotEnough,     // the balance is short; nothing taken
    NotForSale,    // not a Zeni or Diamond fighter, or a Diamond price of 0
    InvalidPrice,  // a negative price: refused rather than paid out
};

// The card's and the unlock dialog's purchase of a Zeni or Diamond fighter: checks the balance,
// then pays and unlocks in one save.
BuyResult Buy(DataManager& data, const FighterUnlock& fighter);

// One ad watched to the end towards a direct-ad fighter, granted by the rewarded-ad request (which
// counted the ad and saves after): the counter steps, when the fighter has one, and the fighter
// unlocks when it reaches the price. True when the fighter unlocked.
bool CountWatchedAd(DataManager& data, const FighterUnlock& fighter);

}  // namespace collection
