/*
 * Splits a spin into drawing and paying, joined by the pending record in the profile. StartSpin
 * and StartVideoSpin refuse while Pending finds a record; otherwise Draw picks a slot from the
 * wheel held by Stored and writes the result down, and the caller saves once. PayPending later
 * works from that record alone, so a prize outlives a restart and a rebuilt wheel. The wheel
 * itself lives only in memory and stays the same until DiscardWheel drops it.
 */
#include "data/LuckySpin.h"

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/TrackingManager.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace casino {
namespace {

auto& dataLog = bx::log::Get("data");

// TryGenerateRewards and GetWheel hand out pointers into this object, so a pointer kept across
// DiscardWheel no longer refers to a wheel.
std::optional<CurrentWheel>& Stored() {
    static std::optional<CurrentWheel> wheel;  // lives for the run of the game
    return wheel;
}

// Draws the prize, records it pending and advances the daily task; the caller saves.
void Draw(DataManager& data, bx::Random& random, SpinType type) {
    TrackingManager::I().TrackEvent("USE_CASINO", "Type", std::to_string(static_cast<int>(type)));
    const CurrentWheel* wheel = TryGenerateRewards(data);
    // With no fighter table there is no wheel yet; the draw then uses the layout with 100 Diamonds
    // in slot 0, which needs no hero name.
    const Wheel slots = wheel ? wheel->slots : BuildWheel(false);
    const int slot = PickSlot(slots, random.Range(0, sTotalChance));
    GameSaveData::PendingSpin& pending = data.saveData.casinoPending;
    pending.slot = slot;
    pending.type = static_cast<int>(slots[slot].Type);
    pending.amount = slots[slot].Amount;
    pending.hero = slots[slot].Type == CasinoRewardType::FIGHTER && wheel ? wheel->hero : std::string();
    DailyTaskData& task = data.GetDailyMission(kSpinDailyTask);
    task.set_number(task.number() + 1);
}

}  // namespace

Wheel BuildWheel(bool withHero) {
    using T = CasinoRewardType;
    // Slot 0 weighs 800 in both layouts, so the sum stays 800 + 32200 + 5000 + 20000 + 1000 +
    // 10000 + 30000 + 1000 = 100000. Changing one weight means balancing another or changing
    // sTotalChance.
    return {{withHero ? CasinoRewardConfig{T::FIGHTER, 1, 800} : CasinoRewardConfig{T::DIAMOND, 100, 800},
             {T::ZENIE, 10, 32200},
             {T::DIAMOND, 25, 5000},
             {T::ZENIE, 20, 20000},
             {T::DIAMOND, 50, 1000},
             {T::ZENIE, 30, 10000},
             {T::DIAMOND, 5, 30000},
             {T::ZENIE, 100, 1000}}};
}

int PickSlot(const Wheel& wheel, int r) {
    for (int slot = 0; slot < kSlots; ++slot) {
        // With r = 33500, slot 0 leaves 32700 and slot 1 leaves 500, which is below 5000, so slot
        // 2 wins.
        if (r < wheel[slot].Chance) return slot;
        r -= wheel[slot].Chance;
    }
    return kSlots - 1;
}

const CurrentWheel* TryGenerateRewards(const DataManager& data) {
    std::optional<CurrentWheel>& wheel = Stored();
    if (wheel) return &*wheel;
    // Nothing is stored in this case, so a later call can still build the wheel once the table is
    // filled.
    if (FighterCatalog::Get().empty()) return nullptr;
    CurrentWheel built;
    for (std::string_view name : sCharacterList) {
        if (!data.IsUnlockCharacter(name)) {
            built.hero = name;
            break;
        }
    }
    const auto& fighters = FighterCatalog::Get();
    if (!built.hero.empty() && std::none_of(fighters.begin(), fighters.end(),
                                            [&](const FighterUnlock& f) { return f.name == built.hero; })) {
        dataLog.error("lucky spin: jackpot fighter '{}' is not in the fighter table; slot 0 pays Diamonds",
                      built.hero);
        built.hero.clear();
    }
    built.slots = BuildWheel(!built.hero.empty());
    wheel = std::move(built);
    return &*wheel;
}

const CurrentWheel* GetWheel() {
    return Stored() ? &*Stored() : nullptr;
}

void DiscardWheel() {
    Stored().reset();
}

double FreeSpinWait(const GameSaveData& profile, data::Ticks now) {
    const double elapsed = static_cast<double>(now - profile.lastFreeCasino.ticks()) /
                           static_cast<double>(data::kTicksPerSecond);
    // 600 seconds after the last free spin the wait is 300; after 1000 seconds the -100 is raised
    // to 0; with the clock 50 seconds behind, 950 is cut to 900.
    return std::clamp(kCooldownSeconds - elapsed, 0.0, kCooldownSeconds);
}

std::string FormatCountdown(double seconds) {
    // 899.7 becomes 899 and prints as 00:14:59; a negative wait prints as 00:00:00.
    const int r = std::max(0, static_cast<int>(std::trunc(seconds)));
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", r / 3600, r / 60 % 60, r % 60);
    return text;
}

StartResult StartSpin(DataManager& data, bx::Random& random) {
    if (Pending(data.saveData)) return StartResult::Busy;
    const data::DateTime now = DateTimeHelper::GetTimeNow();
    StartResult result = StartResult::Free;
    if (FreeSpinWait(data.saveData, now.ticks()) > 0) {
        // Checked before anything changes, so a refused spin leaves the profile as it was. A
        // balance of exactly 30 is enough.
        if (data.zeni() < sZenniSpinPrice) return StartResult::NotEnoughZeni;
        data.saveData.zeni -= sZenniSpinPrice;
        result = StartResult::Paid;
        Draw(data, random, SpinType::ZenniSpin);
    } else {
        data.saveData.lastFreeCasino = now;
        Draw(data, random, SpinType::FreeSpin);
    }
    data.SaveGameData();  // the price (or the timer) and the prize together
    return result;
}

bool StartVideoSpin(DataManager& data, bx::Random& random) {
    if (Pending(data.saveData)) return false;
    Draw(data, random, SpinType::VideoSpin);
    data.SaveGameData();
    return true;
}

const GameSaveData::PendingSpin* Pending(const GameSaveData& profile) {
    return profile.casinoPending.slot >= 0 ? &profile.casinoPending : nullptr;
}

bool PayPending(DataManager& data, int multiplier) {
    const GameSaveData::PendingSpin* pending = Pending(data.saveData);
    if (!pending) return false;
    // A copy is needed because pending points at the record that the next statement clears.
    // Clearing comes before any save below, so the payment and the removal of the record are
    // stored together.
    const GameSaveData::PendingSpin prize = *pending;
    data.saveData.casinoPending = {};
    switch (static_cast<CasinoRewardType>(prize.type)) {
        case CasinoRewardType::FIGHTER:
            // The fighter can have been unlocked in another way since the draw, so ownership is
            // checked again. The substitute is a flat 100, without the multiplier.
            if (prize.hero.empty() || data.IsUnlockCharacter(prize.hero)) {
                dataLog.error("lucky spin: jackpot fighter '{}' missing or owned; 100 Diamonds paid instead",
                              prize.hero);
                data.saveData.diamond += 100;
                break;
            }
            DiscardWheel();  // the next jackpot fighter, or Diamonds, takes slot 0
            data.UnlockNewCharacter(CurrencyType::ZENIE, 0, prize.hero);  // saves
            // Has to follow both the discard, since an existing wheel would be returned unchanged,
            // and the unlock, so that the search passes over the fighter just won.
            TryGenerateRewards(data);
            return true;
        case CasinoRewardType::DIAMOND:
            data.saveData.diamond += prize.amount * multiplier;
            break;
        case CasinoRewardType::ZENIE:
            data.saveData.zeni += prize.amount * multiplier;
            break;
    }
    data.SaveGameData();
    return true;
}

}  // namespace casino
