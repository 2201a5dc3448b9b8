// The fighter collection's rules: what it lists in which order, buying with Zeni and Diamonds,
// and the ad counters of the fighters unlocked by watching ads.
#include "data/FighterCollection.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace data::test {
namespace {

using collection::BuyResult;

// BuildOrder returns positions in the fighter list; turning them into names makes a failed
// comparison readable.
std::vector<std::string> Names(const std::vector<FighterUnlock>& fighters, const std::vector<size_t>& order) {
    std::vector<std::string> names;
    for (size_t i : order) names.push_back(fighters[i].name);
    return names;
}

// The expected groups run direct ads, Zeni, Diamonds, spin prizes, gifts, then ADS. Within a group
// the lower price leads, and the two fighters at 200 keep their list order. SOON and the gift that
// is not owned are left out, while the owned gift is listed. Owning Z500 does not move it from its
// place by price.
TEST(CollectionOrder, GroupsByPriceTypeCheapestFirstAndHidesWhatCannotBeHad) {
    const std::vector<FighterUnlock> fighters = {
        {"Z500", CurrencyType::ZENIE, 500},         {"Z200", CurrencyType::ZENIE, 200},
        {"SOON", CurrencyType::COMMING_SOON, 0},    {"GIFT", CurrencyType::NOEL_GIFT, 0},
        {"OWNED GIFT", CurrencyType::NOEL_GIFT, 0}, {"D40", CurrencyType::DIAMOND, 40},
        {"D10", CurrencyType::DIAMOND, 10},         {"AD3", CurrencyType::ADS, 3},
        {"DIRECT", CurrencyType::DIRECT_ADS, 8},    {"SPIN", CurrencyType::CASINO, 0},
        {"Z200 TOO", CurrencyType::ZENIE, 200}};
    const auto owned = [](std::string_view name) { return name == "OWNED GIFT" || name == "Z500"; };
    EXPECT_EQ(Names(fighters, collection::BuildOrder(fighters, owned)),
              (std::vector<std::string>{"DIRECT", "Z200", "Z200 TOO", "Z500", "D10", "D40", "SPIN",
                                        "OWNED GIFT", "AD3"}));
}

// Plain ascending order would put -5 before 5. A negative price in the Diamond group turns the
// comparison round, so D5 comes first.
TEST(CollectionOrder, ANegativeDiamondPriceReversesThePriceOrderInItsGroup) {
    const std::vector<FighterUnlock> fighters = {{"D5", CurrencyType::DIAMOND, 5},
                                                 {"DNEG", CurrencyType::DIAMOND, -5}};
    EXPECT_EQ(Names(fighters, collection::BuildOrder(fighters, [](std::string_view) { return false; })),
              (std::vector<std::string>{"D5", "DNEG"}));
}

// Each test starts from a freshly initialised profile, set up after the base fixture because Init
// works on what that prepares.
class Collection : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        profile().Init({});
    }
};

// A price equal to the balance is accepted: 500 Zeni buys a 500 Zeni fighter and leaves 0, while
// 499 is refused. A refusal leaves both balances as they were, and the other currency never makes
// up the difference, as with 499 Zeni and 99 Diamonds. A Diamond price of 0 counts as not for
// sale, whereas a price below 0 is reported as invalid, so it cannot add to the balance.
TEST_F(Collection, BuyingChecksTheBalanceAndTakesExactlyThePrice) {
    struct Case {
        const char* what;
        FighterUnlock fighter;
        int zeni, diamond;  // before
        BuyResult result;
        int zeniAfter, diamondAfter;
    };
    const Case cases[] = {
        {"Zeni priced at the balance", {"C", CurrencyType::ZENIE, 500}, 500, 0, BuyResult::Unlocked, 0, 0},
        {"Zeni one short", {"C", CurrencyType::ZENIE, 500}, 499, 99, BuyResult::NotEnough, 499, 99},
        {"Diamonds", {"D", CurrencyType::DIAMOND, 30}, 10, 31, BuyResult::Unlocked, 10, 1},
        {"Diamonds short", {"D", CurrencyType::DIAMOND, 30}, 1000, 29, BuyResult::NotEnough, 1000, 29},
        {"negative Zeni price", {"C", CurrencyType::ZENIE, -500}, 0, 0, BuyResult::InvalidPrice, 0, 0},
        {"negative Diamond price", {"D", CurrencyType::DIAMOND, -30}, 0, 0, BuyResult::InvalidPrice, 0, 0},
        {"Diamond price 0", {"D", CurrencyType::DIAMOND, 0}, 0, 0, BuyResult::NotForSale, 0, 0},
        {"an ad fighter", {"H", CurrencyType::DIRECT_ADS, 4}, 900, 900, BuyResult::NotForSale, 900, 900},
        {"a spin prize", {"I", CurrencyType::CASINO, 0}, 900, 900, BuyResult::NotForSale, 900, 900},
        {"owned already", {"A", CurrencyType::ZENIE, 100}, 900, 0, BuyResult::AlreadyOwned, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one profile, so the owned fighters and both balances are set again each
        // time; otherwise C, bought in the first row, would be owned already in the second.
        profile().saveData.unlockCharacter = {"A", "B"};
        profile().saveData.zeni = c.zeni;
        profile().saveData.diamond = c.diamond;
        EXPECT_EQ(collection::Buy(profile(), c.fighter), c.result);
        EXPECT_EQ(profile().zeni(), c.zeniAfter);
        EXPECT_EQ(profile().diamond(), c.diamondAfter);
        const bool unlocked = c.result == BuyResult::Unlocked;
        // Two fighters are owned before each purchase, so only a successful one brings the count
        // to 3.
        EXPECT_EQ(profile().GetNumUnlockedCharacter(), unlocked ? 3 : 2);
        if (unlocked) {
            // Paid and unlocked in the one save that reached storage.
            const auto stored = GameSaveData::Parse(StoredProfile(), "test", clock());
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->zeni, c.zeniAfter);
            EXPECT_EQ(stored->diamond, c.diamondAfter);
            EXPECT_TRUE(profile().IsUnlockCharacter(c.fighter.name));
        }
    }
}

// For an ad fighter the price field is the number of ads needed, here 3. CountWatchedAd returns
// true only for the ad that completes the count, so a caller can tell the unlocking ad from the
// earlier ones.
TEST_F(Collection, WatchingTheLastRequiredAdUnlocksTheFighter) {
    const FighterUnlock velko{"VELKO", CurrencyType::DIRECT_ADS, 3};
    for (int ad = 1; ad <= 3; ++ad) {
        EXPECT_EQ(collection::CountWatchedAd(profile(), velko), ad == 3) << "ad " << ad;
        EXPECT_EQ(collection::AdProgress(profile().saveData, "VELKO"), ad);
    }
    EXPECT_TRUE(profile().IsUnlockCharacter("VELKO"));
    // Reading the stored profile back shows that the counter and the unlock were both saved, not
    // just changed in memory.
    const auto stored = GameSaveData::Parse(StoredProfile(), "test", clock());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Velko_AdsWatched, 3);
    // A newly unlocked fighter is appended, so it is the last name in the list.
    EXPECT_EQ(stored->unlockCharacter.back(), "VELKO");
}

// Progress lives in a save field of its own for certain fighters, and H has none. Its price of 1
// would be met by the first ad, yet three ads leave the progress at 0 and the fighter locked.
TEST_F(Collection, ADirectAdFighterWithoutACounterShowsNoProgressAndStaysLocked) {
    const FighterUnlock h{"H", CurrencyType::DIRECT_ADS, 1};
    for (int ad = 0; ad < 3; ++ad) EXPECT_FALSE(collection::CountWatchedAd(profile(), h));
    EXPECT_EQ(collection::AdProgress(profile().saveData, "H"), 0);
    EXPECT_FALSE(profile().IsUnlockCharacter("H"));
}

}  // namespace
}  // namespace data::test
