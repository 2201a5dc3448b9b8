#pragma once
// The rules of the lucky spin: the wheel of eight prizes (built once per run of the game), the
// draw of the winning slot, the free spin's cooldown, and starting and paying a spin. A spin's
// prize is drawn when it starts and kept in the profile, saved together with what the spin cost,
// until it is paid; the menu (flow/CasinoMenu) only turns the wheel and asks.
#include "data/Clock.h"
#include "data/GameSaveData.h"

#include <array>
#include <string>
#include <string_view>

class DataManager;
namespace bx {
class Random;
}

namespace casino {

enum class CasinoRewardType : int { ZENIE = 0, DIAMOND = 1, FIGHTER = 2 };
// Reported with the "USE_CASINO" event.
enum class SpinType : int { FreeSpin = 0, DiamondSpin = 1, VideoSpin = 2, ZenniSpin = 3 };

struct CasinoRewardConfig {
    CasinoRewardType Type = CasinoRewardType::ZENIE;
    int Amount = 0;
    int Chance = 0;  // weight out of sTotalChance
};

inline constexpr int kSlots = 8;
using Wheel = std::array<CasinoRewardConfig, kSlots>;

inline constexpr int sZenniSpinPrice = 30;       // Zeni per paid spin
inline constexpr int sTotalChance = 100000;      // sum of the weights
inline constexpr double kCooldownSeconds = 900;  // between free spins
inline constexpr int kSpinDailyTask = 4;         // the daily task a spin advances
// The jackpot fighters, first not owned first.
inline constexpr std::string_view sCharacterList[] = {"BLACK DARO ROSE", "DARO RX GOD", "DARO RX4"};

// The wheel: slot 0 the jackpot fighter, or 100 Diamonds without one; slots 1-7 fixed.
Wheel BuildWheel(bool withHero);
// The slot a draw r in [0, sTotalChance) wins: the first whose weight r falls under after the
// weights before it are taken off; the last when none does.
int PickSlot(const Wheel& wheel, int r);

// The wheel of this run, built on first use from the fighters the player owns.
struct CurrentWheel {
    Wheel slots{};
    std::string hero;  // the jackpot fighter in slot 0; empty when slot 0 pays Diamonds
};
// Builds the wheel unless one exists or the fighter table is not loaded; the wheel (null when
// none could be built).
const CurrentWheel* TryGenerateRewards(const DataManager& data);
const CurrentWheel* GetWheel();
// Drops the wheel (the jackpot was won; tests).
void DiscardWheel();

// Seconds until the next free spin at `now` (0 when it is there). A clock set back before the
// last free spin waits no longer than one cooldown.
double FreeSpinWait(const GameSaveData& profile, data::Ticks now);
// "HH:MM:SS" of the whole seconds (truncated).
std::string FormatCountdown(double seconds);

enum class StartResult {
    Free,           // the free spin was used; its timer restarts
    Paid,           // sZenniSpinPrice Zeni were taken
    NotEnoughZeni,  // cooling down and the balance is short: nothing happens
    Busy,           // a prize is still waiting to be paid
};
// The free button: a free spin when the cooldown is over, else a paid one. The prize is drawn
// and stored as pending with the price or the new timer, in one save.
StartResult StartSpin(DataManager& data, bx::Random& random);
// A spin earned by an ad watched to the end (the rewarded-ad request counted it): the prize is
// drawn and saved with the ad's count. False when a prize is still waiting.
bool StartVideoSpin(DataManager& data, bx::Random& random);

// The prize waiting to be paid, if any.
const GameSaveData::PendingSpin* Pending(const GameSaveData& profile);
// Pays the waiting prize multiplier times (a jackpot fighter once) and clears it, in one save. A
// won jackpot fighter rebuilds the wheel. False when none is waiting.
bool PayPending(DataManager& data, int multiplier);

}  // namespace casino
