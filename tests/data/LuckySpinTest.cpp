// The lucky spin's rules: the wheel and its odds, the free spin's cooldown, and a spin's price and
// prize reaching storage together.
#include "data/LuckySpin.h"

#include "DataFixture.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace data::test {
namespace {

using casino::CasinoRewardType;
using casino::StartResult;

// The draws sit on both sides of the borders. Slot 0 covers 0 to 799, a weight of 800, and slot 1
// covers 800 to 32999, a weight of 32200. A draw equal to the running sum therefore belongs to the
// next slot, and the highest draw, 99999, still finds slot 7.
TEST(LuckySpinWheel, ADrawFallsInTheSlotItsWeightsCover) {
    const casino::Wheel wheel = casino::BuildWheel(true);
    const std::pair<int, int> cases[] = {{0, 0},     {799, 0},   {800, 1},  {32999, 1},
                                         {33000, 2}, {99998, 7}, {99999, 7}};
    for (auto [r, slot] : cases) EXPECT_EQ(casino::PickSlot(wheel, r), slot) << "r = " << r;
}

TEST(LuckySpinWheel, OverAHundredThousandSpinsEachSlotWinsAsOftenAsItsWeight) {
    const casino::Wheel wheel = casino::BuildWheel(true);
    int total = 0;
    for (const auto& slot : wheel) total += slot.Chance;
    // If the weights did not add up to the draw range, the probabilities worked out below would be
    // wrong, so the test stops here.
    ASSERT_EQ(total, casino::sTotalChance);
    constexpr int kSpins = 100000;
    // The fixed seed repeats the same draws on every run, so the result cannot vary by chance.
    bx::Random random(4242);
    int wins[casino::kSlots] = {};
    for (int i = 0; i < kSpins; ++i) ++wins[casino::PickSlot(wheel, random.Range(0, casino::sTotalChance))];
    for (int slot = 0; slot < casino::kSlots; ++slot) {
        // Within four standard deviations of the binomial count: a fault in the walk or the draw
        // range moves a slot far further than that.
        const double p = double(wheel[slot].Chance) / casino::sTotalChance;
        // For a slot with p = 0.008 this expects 800 wins and allows about 113 either way, as the
        // standard deviation is about 28.
        const double expected = p * kSpins, tolerance = 4 * std::sqrt(kSpins * p * (1 - p));
        EXPECT_NEAR(wins[slot], expected, tolerance) << "slot " << slot;
    }
}

// The current wheel is held outside the profile and would survive from one test to the next, so it
// is discarded both before and after each test. The profile is initialised after the base fixture
// has been set up.
class LuckySpin : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        casino::DiscardWheel();
        profile().Init({});
    }
    void TearDown() override {
        casino::DiscardWheel();
        DataFixture::TearDown();
    }
    // Reads the profile as it stands in storage, not in memory. ASSERT cannot be used in a
    // function that returns a value, so a failed parse is recorded and a default profile is
    // returned.
    GameSaveData Stored() {
        auto stored = GameSaveData::Parse(StoredProfile(), "test", clock());
        EXPECT_TRUE(stored);
        return stored ? *stored : GameSaveData{};
    }
    bx::Random random{7};
};

// The wait is 900 s less the time since the last free spin, and never below 0: 899.5 s after the
// spin, half a second is left.
TEST_F(LuckySpin, ANewProfileSpinsFreeAtOnceThenWaitsFifteenMinutes) {
    EXPECT_EQ(casino::FreeSpinWait(profile().saveData, clock().UtcNow()), 0);
    EXPECT_EQ(casino::StartSpin(profile(), random), StartResult::Free);
    casino::PayPending(profile(), 1);
    const std::pair<double, double> waits[] = {{0, 900}, {1, 899}, {899.5, 0.5}, {900, 0}, {5000, 0}};
    const Ticks start = clock().UtcNow();
    for (auto [after, wait] : waits) {
        clock().SetUtc(start + Ticks(after * kTicksPerSecond));
        EXPECT_DOUBLE_EQ(casino::FreeSpinWait(profile().saveData, clock().UtcNow()), wait) << after << " s";
    }
    // Plain subtraction would give 900 + 3600 = 4500 s here. The wait is capped at the full 900,
    // so setting the clock back costs the player no more than one cooldown.
    clock().SetUtc(start - 3600 * kTicksPerSecond);  // the clock set back an hour
    EXPECT_DOUBLE_EQ(casino::FreeSpinWait(profile().saveData, clock().UtcNow()), 900);
    // Fractions are cut off, not rounded: 899.9 s shows as 14:59, not 15:00.
    EXPECT_EQ(casino::FormatCountdown(899.9), "00:14:59");
    EXPECT_EQ(casino::FormatCountdown(3725), "01:02:05");
}

// The price is 30 Zeni: 29 is refused and left untouched, and 100 becomes 70. The free spin is
// used up first and only 60 s pass, so the next spin has to be a paid one.
TEST_F(LuckySpin, APaidSpinTakesItsPriceWithThePrizeInOneSaveAndKeepsTheFreeTimer) {
    ASSERT_EQ(casino::StartSpin(profile(), random), StartResult::Free);
    casino::PayPending(profile(), 1);
    const DateTime freeAt = profile().saveData.lastFreeCasino;
    clock().AdvanceSeconds(60);
    profile().saveData.zeni = 29;
    EXPECT_EQ(casino::StartSpin(profile(), random), StartResult::NotEnoughZeni);
    EXPECT_EQ(profile().zeni(), 29);
    profile().saveData.zeni = 100;
    const int diamonds = profile().diamond();
    ASSERT_EQ(casino::StartSpin(profile(), random), StartResult::Paid);
    // What reached storage holds both the price and the prize waiting to be paid.
    const GameSaveData stored = Stored();
    EXPECT_EQ(stored.zeni, 70);
    ASSERT_GE(stored.casinoPending.slot, 0);
    // A paid spin must not restart the wait for the free one.
    EXPECT_EQ(stored.lastFreeCasino, freeAt);
    EXPECT_EQ(casino::StartSpin(profile(), random), StartResult::Busy) << "one prize at a time";
    // A new run of the game finds the prize still waiting, pays it once, and only once.
    RestartWorld();
    profile().LoadSaveGameData();
    // The prize is copied before it is paid, because paying clears it and the checks below need
    // its type and amount.
    const GameSaveData::PendingSpin prize = profile().saveData.casinoPending;
    ASSERT_TRUE(casino::PayPending(profile(), 1));
    EXPECT_FALSE(casino::PayPending(profile(), 1));
    const GameSaveData after = Stored();
    EXPECT_EQ(after.casinoPending.slot, -1);
    const bool zeniPrize = prize.type == int(CasinoRewardType::ZENIE);
    // The balance starts from the 70 left after the price; the amount goes to Zeni for a Zeni
    // prize and to Diamonds otherwise.
    EXPECT_EQ(after.zeni, 70 + (zeniPrize ? prize.amount : 0));
    EXPECT_EQ(after.diamond, diamonds + (zeniPrize ? 0 : prize.amount));
    // The free and the paid spin count towards the daily task, which makes 2. The attempts refused
    // as too expensive or busy add nothing.
    EXPECT_EQ(after.dailyTask.at(casino::kSpinDailyTask).number(), 2);
}

// The prize is put in place directly, so no draw is involved: 25 Diamonds pay 25 with multiplier 1
// and 50 with multiplier 2.
TEST_F(LuckySpin, ADoubledPrizePaysTwiceAndAClaimedOneOnce) {
    for (auto [multiplier, diamonds] : {std::pair{1, 25}, std::pair{2, 50}}) {
        profile().saveData.diamond = 0;
        profile().saveData.casinoPending = {2, int(CasinoRewardType::DIAMOND), 25, ""};
        ASSERT_TRUE(casino::PayPending(profile(), multiplier));
        EXPECT_EQ(Stored().diamond, diamonds) << "x" << multiplier;
    }
}

// Slot 0 offers one fighter at a time, in the order tried here. Once all three are owned it holds
// 100 Diamonds and the wheel names no fighter.
TEST_F(LuckySpin, WinningAJackpotFighterPutsTheNextOneInSlotZeroThenDiamonds) {
    FighterCatalog::Set({{"A", CurrencyType::ZENIE, 0},
                         {"BLACK DARO ROSE", CurrencyType::CASINO, 0},
                         {"DARO RX GOD", CurrencyType::CASINO, 0},
                         {"DARO RX4", CurrencyType::CASINO, 0}});
    for (const char* hero : {"BLACK DARO ROSE", "DARO RX GOD", "DARO RX4"}) {
        const casino::CurrentWheel* wheel = casino::TryGenerateRewards(profile());
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->hero, hero);
        EXPECT_EQ(wheel->slots[0].Type, CasinoRewardType::FIGHTER);
        profile().saveData.casinoPending = {0, int(CasinoRewardType::FIGHTER), 1, hero};
        // A doubled fighter prize is still a single unlock, and the waiting prize is cleared as
        // usual.
        ASSERT_TRUE(casino::PayPending(profile(), 2));
        EXPECT_TRUE(profile().IsUnlockCharacter(hero));
        EXPECT_EQ(Stored().casinoPending.slot, -1);
    }
    const casino::CurrentWheel* wheel = casino::GetWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->hero.empty());
    EXPECT_EQ(wheel->slots[0].Type, CasinoRewardType::DIAMOND);
    EXPECT_EQ(wheel->slots[0].Amount, 100);
}

// The ad is counted before the spin starts, and the one stored profile must hold both the counters
// and the waiting prize. A second video spin is refused until that prize has been paid.
TEST_F(LuckySpin, AVideoSpinSavesItsPrizeWithTheAdsCount) {
    profile().ViewRewaredAds();  // what the rewarded-ad request does before granting the spin
    ASSERT_TRUE(casino::StartVideoSpin(profile(), random));
    const GameSaveData stored = Stored();
    EXPECT_EQ(stored.rewardVideoView, 1);
    EXPECT_EQ(stored.totalAdsWatched, 1);
    EXPECT_GE(stored.casinoPending.slot, 0);
    EXPECT_FALSE(casino::StartVideoSpin(profile(), random)) << "one prize at a time";
}

}  // namespace
}  // namespace data::test
