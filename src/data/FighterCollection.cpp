/*
 * Picks and sorts the catalogue fighters to list, and carries out two ways of earning one: paying
 * from a balance, or stepping an ad counter. Both refuse a fighter already owned and finish in
 * DataManager::UnlockNewCharacter. Balances, ownership and counters live in DataManager and its
 * save data. AdCounter and AdEvent match the same exact names, so a fighter added to one must be
 * added to the other.
 */
#include "data/FighterCollection.h"

#include "data/DataManager.h"
#include "data/TrackingManager.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <iterator>

namespace collection {
namespace {

auto& dataLog = bx::log::Get("data");

// The position in sFighterOrderByCurrency is the rank: DIRECT_ADS gives 0, ZENIE 1, and a type
// absent from the table gives 7, its length.
int OrderOf(CurrencyType type) {
    const auto* begin = std::begin(sFighterOrderByCurrency);
    const auto* end = std::end(sFighterOrderByCurrency);
    return static_cast<int>(std::find(begin, end, type) - begin);  // unknown types last
}

// x before y; in the Diamond group a negative price reverses the price comparison.
bool ShownBefore(const FighterUnlock& x, const FighterUnlock& y) {
    const int ox = OrderOf(x.priceType), oy = OrderOf(y.priceType);
    if (ox != oy) return ox < oy;
    // Equal prices must leave before the reversal below, or each would sort before the other and
    // break the ordering std::stable_sort requires.
    if (x.unlockPrice == y.unlockPrice) return false;
    const bool less = x.unlockPrice < y.unlockPrice;
    // Diamond prices 50, -1 and 10 come out as 10, 50, -1, so negative prices land after the
    // regular ones.
    if (x.priceType == CurrencyType::DIAMOND && (x.unlockPrice < 0 || y.unlockPrice < 0)) return !less;
    return less;
}

}  // namespace

std::vector<size_t> BuildOrder(const std::vector<FighterUnlock>& fighters,
                               const std::function<bool(std::string_view)>& isUnlocked) {
    std::vector<size_t> order;
    order.reserve(fighters.size());
    for (size_t i = 0; i < fighters.size(); ++i) {
        const FighterUnlock& f = fighters[i];
        if (f.priceType == CurrencyType::COMMING_SOON) continue;
        if (f.priceType == CurrencyType::NOEL_GIFT && !isUnlocked(f.name)) continue;
        order.push_back(i);
    }
    // Stable: equal prices keep the table's order, so the screen does not shuffle between builds.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return ShownBefore(fighters[a], fighters[b]); });
    return order;
}

// The result points into the profile itself, so writing through it changes the save data.
int* AdCounter(GameSaveData& profile, std::string_view name) {
    if (name == "FROXA") return &profile.froxaAdsWatched;
    if (name == "DIPRA") return &profile.Dipra_AdsWatched;
    if (name == "VELKO") return &profile.Velko_AdsWatched;
    if (name == "CYBRID 17") return &profile.Cybrid17_AdsWatched;
    return nullptr;
}

int AdProgress(const GameSaveData& profile, std::string_view name) {
    // The cast only lets a const profile reuse AdCounter; the counter is read and not written.
    const int* counter = AdCounter(const_cast<GameSaveData&>(profile), name);
    return counter ? *counter : 0;
}

std::string_view AdEvent(std::string_view name) {
    if (name == "FROXA") return "CHAR_UNLOCKBYADS_FROXA";
    if (name == "DIPRA") return "CHAR_UNLOCKBYADS_DIPRA";
    if (name == "VELKO") return "CHAR_UNLOCKBYADS_VELKO";
    if (name == "CYBRID 17") return "CHAR_UNLOCKBYADS_NO17";
    return {};
}

BuyResult Buy(DataManager& data, const FighterUnlock& fighter) {
    if (data.IsUnlockCharacter(fighter.name)) return BuyResult::AlreadyOwned;
    const bool zeni = fighter.priceType == CurrencyType::ZENIE;
    if (!zeni && fighter.priceType != CurrencyType::DIAMOND) return BuyResult::NotForSale;
    if (fighter.unlockPrice < 0) {
        // Paying a negative price would add currency instead of taking it.
        dataLog.error("fighter table: fighter '{}' has unlock_price {}; it cannot be bought", fighter.name,
                      fighter.unlockPrice);
        return BuyResult::InvalidPrice;
    }
    // A Zeni price of 0 passes this check and unlocks for free.
    if (!zeni && fighter.unlockPrice == 0) return BuyResult::NotForSale;
    const int balance = zeni ? data.zeni() : data.diamond();
    if (balance < fighter.unlockPrice) return BuyResult::NotEnough;
    data.UnlockNewCharacter(fighter.priceType, fighter.unlockPrice, fighter.name);
    return BuyResult::Unlocked;
}

bool CountWatchedAd(DataManager& data, const FighterUnlock& fighter) {
    int* counter = AdCounter(data.saveData, fighter.name);
    if (!counter || data.IsUnlockCharacter(fighter.name)) return false;
    TrackingManager::I().TrackEvent(AdEvent(fighter.name));
    *counter += 1;
    // With a price of 3, the first two ads return false and the third unlocks.
    if (*counter < fighter.unlockPrice) return false;
    data.UnlockNewCharacter(fighter.priceType, 0, fighter.name);  // ads are no currency
    return true;
}

}  // namespace collection
