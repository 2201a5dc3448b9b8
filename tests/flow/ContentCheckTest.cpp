// Loads every shipped configuration table and checks the rules the rest of the game relies on.
#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "match/FighterPortraits.h"
#include "platform/render/OffscreenImage.h"
#include "platform/resources/Resources.h"
#include "support/BrawlixBinary.h"
#include "support/GeneratorCheck.h"
#include "support/IsolatedTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Keeps the result of the load and the lines logged during it beside the tables, which live in
// ConfigDataManager's static members. The tests here only read the tables; one that altered a
// record would hand the altered table to the tests that run after it.
class ShippedTables : public ::testing::Test {
protected:
    // The tables are loaded once for the suite, over a freshly reset process.
    static void SetUpTestSuite() {
        bx::test::ResetSharedState();
        // The capture has to exist before LoadAll runs, or the lines logged while loading would be
        // missing from errors_.
        bx::log::Capture capture;
        loaded_ = ConfigDataManager::LoadAll();
        errors_ = capture.Lines();
    }
    static void TearDownTestSuite() { bx::test::ResetSharedState(); }

    // Looks a fighter up by name, which serves as the table's key. Callers compare the result with
    // nullptr before reading it, and the fighter table must be loaded, since it is dereferenced
    // here.
    static const ConfigFighterRecord* Fighter(const std::string& name) {
        return ConfigDataManager::configFighter->GetRecord(TableKey{name});
    }

    static inline bool loaded_ = false;
    static inline std::vector<std::string> errors_;
};

}  // namespace

TEST_F(ShippedTables, AllFiveLoadWithoutAnyLoggedError) {
    EXPECT_TRUE(loaded_);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_TRUE(ConfigDataManager::Loaded());
}

TEST_F(ShippedTables, FightersHaveDistinctNamesAndCompleteRecords) {
    ASSERT_TRUE(ConfigDataManager::configFighter);
    const auto& fighters = ConfigDataManager::configFighter->records;
    EXPECT_GE(fighters.size(), 36u);
    // Both sets live outside the loop, so a power level may appear only once in the whole table,
    // not just once per fighter.
    std::set<std::string> names, levelNames;
    int comingSoon = 0, trial = 0, ads = 0;
    std::set<int> zeniPrices, diamondPrices;
    for (const auto& f : fighters) {
        SCOPED_TRACE(f.name);
        // insert reports false in second when the name is already in the set, so the later of two
        // equal names is the one that fails.
        EXPECT_TRUE(names.insert(f.name).second) << "duplicate name";
        EXPECT_FALSE(f.display_name.empty());
        EXPECT_FALSE(f.skin_name.empty());
        EXPECT_FALSE(f.image.empty());
        EXPECT_TRUE(f.skin_texture_id == 0 || f.skin_texture_id == 1);
        const auto levels = f.GetLevelData();
        EXPECT_GE(levels.size(), 1u);
        EXPECT_LE(levels.size(), 4u);
        for (const auto& level : levels) {
            EXPECT_FALSE(level.empty()) << "empty power-level name in '" << f.level_data << "'";
            // A level name is also the last part of a resource path under CharacterInfo, so a
            // stray space would make it point at a different file.
            EXPECT_EQ(level.find(' '), std::string::npos) << level;
            EXPECT_TRUE(levelNames.insert(level).second) << "power level " << level << " used twice";
            // Power-level records come with the fighters; once any exist, every one named must.
            if (!bx::Resources::List("CharacterInfo").empty()) {
                EXPECT_TRUE(bx::Resources::Exists("CharacterInfo/" + level)) << level;
            }
        }
        EXPECT_GE(f.unlock_price, 0);
        // Each comparison adds 1 when it holds and 0 otherwise.
        comingSoon += f.price_type == CurrencyType::COMMING_SOON;
        ads += f.price_type == CurrencyType::ADS;
        trial += f.Trial;
        // Free fighters are left out, and a set keeps each price once: three fighters at the same
        // price add only one to the count checked below.
        if (f.price_type == CurrencyType::ZENIE && f.unlock_price > 0) zeniPrices.insert(f.unlock_price);
        if (f.price_type == CurrencyType::DIAMOND) {
            EXPECT_GT(f.unlock_price, 0) << "a Diamond fighter needs a price";
            diamondPrices.insert(f.unlock_price);
        }
        if (f.price_type == CurrencyType::ADS || f.price_type == CurrencyType::DIRECT_ADS) {
            EXPECT_GT(f.unlock_price, 0) << "an ad fighter needs a count of ads";
        }
    }
    // The coming-soon count is exact, while the counts after it are lower bounds, so the roster
    // can gain fighters without breaking them.
    EXPECT_EQ(comingSoon, 1);
    EXPECT_GE(ads, 2);
    EXPECT_GE(trial, 3);
    EXPECT_GE(zeniPrices.size(), 5u);
    EXPECT_GE(diamondPrices.size(), 5u);
}

TEST_F(ShippedTables, TheFreeFightersSitWhereNewProfilesExpectThem) {
    const auto& fighters = ConfigDataManager::configFighter->records;
    ASSERT_GT(fighters.size(), 20u);
    // These are positions in the table, not ids. Inserting or moving a record ahead of position 20
    // can fail this test even when every record is valid in itself.
    for (size_t index : {0u, 1u, 20u}) {
        EXPECT_EQ(fighters[index].price_type, CurrencyType::ZENIE) << index;
        EXPECT_EQ(fighters[index].unlock_price, 0) << index;
    }
}

TEST_F(ShippedTables, EveryFighterTheGameNamesExistsWithAFittingPriceType) {
    const std::map<std::string, CurrencyType> named = {
        // The tournament's prize, the daily login skin and the seasonal gift are given, never
        // bought: NOEL_GIFT keeps them out of the lists until owned, and in them afterwards.
        {"DARO RX3", CurrencyType::NOEL_GIFT}, {"SARN", CurrencyType::NOEL_GIFT},
        {"Boss15", CurrencyType::NOEL_GIFT},   {"BLACK DARO ROSE", CurrencyType::CASINO},
        {"DARO RX GOD", CurrencyType::CASINO}, {"DARO RX4", CurrencyType::CASINO},
        {"FROXA", CurrencyType::DIRECT_ADS},   {"DIPRA", CurrencyType::DIRECT_ADS},
        {"VELKO", CurrencyType::DIRECT_ADS},   {"CYBRID 17", CurrencyType::DIRECT_ADS},
    };
    for (const auto& [name, type] : named) {
        const ConfigFighterRecord* fighter = Fighter(name);
        // Fatal because the next line reads through the pointer. The first missing name ends the
        // test, so names after it are not reported in that run.
        ASSERT_NE(fighter, nullptr) << name;
        EXPECT_EQ(fighter->price_type, type) << name;
    }
    // The tournament's strong fighters: bought, never handed out.
    for (const char* name : {"DARO UT", "VELKO UT", "KIVRA", "KUMBO OZGAR", "WENNET", "JORUN", "BEXOR",
                             "ZANTO GUARDIAN", "JORUN ULTRA", "CHALDO", "FUSION ZORVIN", "DARO LEGEND",
                             "BRAKK", "KUMBO", "VELKO BLUE", "DARO BLUE", "FROXA GOLD"}) {
        const ConfigFighterRecord* fighter = Fighter(name);
        ASSERT_NE(fighter, nullptr) << name;
        EXPECT_TRUE(fighter->price_type == CurrencyType::ZENIE ||
                    fighter->price_type == CurrencyType::DIAMOND)
            << name;
        // A Zeni price of 0 is how the table marks a free fighter, so having a currency is not
        // enough: the price must be positive too.
        EXPECT_GT(fighter->unlock_price, 0) << name;
    }
}

TEST_F(ShippedTables, StagesHaveUniqueIdsNamesAndTemplates) {
    const auto& stages = ConfigDataManager::configBattleMap->records;
    EXPECT_GE(stages.size(), 6u);
    std::set<int> ids;
    for (const auto& s : stages) {
        EXPECT_TRUE(ids.insert(s.id).second) << s.id;
        EXPECT_FALSE(s.name.empty());
        EXPECT_FALSE(s.template_name.empty());
    }
}

TEST_F(ShippedTables, AiRatesRiseFromEasyToHell) {
    const ConfigAI& ai = *ConfigDataManager::configAI;
    // Equal neighbouring ids pass this check, since neither is less than the other; it proves the
    // order and not that the ids are unique.
    EXPECT_TRUE(std::is_sorted(ai.records.begin(), ai.records.end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
    // With records at every difficulty, the comparisons between levels further down cannot pass
    // for want of anything to compare.
    for (int d = 0; d < kGameDifficultCount; ++d) EXPECT_GE(ai.GetAiLevel(d).size(), 2u) << d;
    for (const auto& r : ai.records) {
// The field list applies this macro to each rate it names, so a rate added to the list is checked
// here without a change to the test. #field puts the rate's name in the message.
#define BRAWLIX_CHECK_RATE(field) EXPECT_TRUE(r.field >= 0 && r.field <= 100) << #field << " of " << r.id;
        BRAWLIX_AI_RATE_FIELDS(BRAWLIX_CHECK_RATE)
#undef BRAWLIX_CHECK_RATE
        EXPECT_GT(r.action_delay, 0.0f);
        EXPECT_GT(r.melee_range, 0.0f);
    }
    // Every rate of every record of a harder level is at least every one of the level below.
    for (int d = 1; d < kGameDifficultCount; ++d) {
        // Comparing neighbouring levels is enough. No level is empty, so a rate that does not drop
        // from one level to the next cannot drop across two of them either.
        for (const auto* hard : ai.GetAiLevel(d)) {
            for (const auto* easy : ai.GetAiLevel(d - 1)) {
#define BRAWLIX_CHECK_RISE(field) \
    EXPECT_GE(hard->field, easy->field) << #field << " " << hard->id << " vs " << easy->id;
                // Rates may stay equal from one level to the next but not fall. The action delay
                // below runs the other way: a harder level may not wait longer than an easier one.
                BRAWLIX_AI_RATE_FIELDS(BRAWLIX_CHECK_RISE)
#undef BRAWLIX_CHECK_RISE
                EXPECT_LE(hard->action_delay, easy->action_delay);
            }
        }
    }
}

TEST_F(ShippedTables, GameModesCoverEveryModeAndDifficultyWithRisingRewards) {
    const ConfigGameMode& modes = *ConfigDataManager::configGameMode;
    ASSERT_EQ(modes.records.size(), 24u);
    for (int d = 0; d < kGameDifficultCount; ++d) {
        for (int m = 0; m < kGameModeCount; ++m) {
            // Each difficulty takes a block of six ids: mode 2 is id 2 at difficulty 0 and 2 + 6 *
            // 1 = 8 at difficulty 1.
            const int id = m + 6 * d;
            auto found = modes.GetRecords(id);  // the binary search needs the ids sorted
            ASSERT_TRUE(found.has_value()) << id;
            ASSERT_EQ(found->size(), 1u) << id;
            const ConfigGameModeRecord& r = *found->front();
            EXPECT_EQ(r.GetGameDifficult(), static_cast<GameDifficult>(d)) << id;
            EXPECT_FALSE(r.name.empty());
            EXPECT_FALSE(r.rule.empty());
            if (d > 0) {
                // The easier record was asserted present on the previous pass of the outer loop,
                // so the lookup is dereferenced without another check. The reward must rise
                // strictly; an equal one fails.
                EXPECT_GT(r.reward, modes.GetRecord(m + 6 * (d - 1))->reward) << id;
            }
        }
    }
}

TEST_F(ShippedTables, DailyMissionsOneToFivePayZeniOrDiamonds) {
    const ConfigDailyMission& missions = *ConfigDataManager::configDailyMission;
    for (int id = 1; id <= 5; ++id) {
        const ConfigDailyMissionRecord* m = missions.GetRecord(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_GT(m->target, 0);
        EXPECT_GT(m->reward, 0);
        // A claim in any other currency is marked as claimed but pays nothing, so the shipped
        // missions are held to these two.
        EXPECT_TRUE(m->reward_type == CurrencyType::ZENIE || m->reward_type == CurrencyType::DIAMOND);
        EXPECT_FALSE(m->desciption.empty());
    }
}

// Every picture a fighter record names: the HUD's and the list's avatar of the fighter and of each
// of its power levels, the fighter screen's card; and the random entry's.
TEST_F(ShippedTables, EveryFighterHasItsAvatarAndCardAndTheyLoad) {
    const auto& fighters = ConfigDataManager::configFighter->records;
    // A fatal assertion inside the lambda leaves only the lambda, so one missing picture does not
    // stop the others from being checked.
    auto expectPicture = [](std::string_view folder, const std::string& image, int width, int height) {
        const std::string path = std::string(folder) + image;
        ASSERT_TRUE(bx::Resources::Exists(path)) << path << ".png is missing: run tools/gen_portraits.py";
        bx::RgbaImage picture;
        // Resource paths carry no extension, but the PNG is read straight from disk, so the root
        // and ".png" are added here.
        ASSERT_TRUE(bx::ReadPng((bx::Resources::Root() / (path + ".png")).string(), picture)) << path;
        EXPECT_EQ(picture.width, width) << path;
        EXPECT_EQ(picture.height, height) << path;
    };
    for (const auto& f : fighters) {
        SCOPED_TRACE(f.name);
        expectPicture(FighterPortraits::kAvatarFolder, f.image, FighterPortraits::kAvatarSize,
                      FighterPortraits::kAvatarSize);
        expectPicture(FighterPortraits::kCardFolder, f.image, FighterPortraits::kCardWidth,
                      FighterPortraits::kCardHeight);
        for (const auto& level : f.GetLevelData()) {
            const std::string& avatar = CharacterInfoLibrary::Load(level)->AvataName;
            EXPECT_FALSE(avatar.empty()) << level;
            // With an empty name the path would be the bare folder, adding a second and misleading
            // failure to the one just recorded.
            if (!avatar.empty())
                expectPicture(FighterPortraits::kAvatarFolder, avatar, FighterPortraits::kAvatarSize,
                              FighterPortraits::kAvatarSize);
        }
    }
    const std::string random(FighterPortraits::kRandomImage);
    expectPicture(FighterPortraits::kAvatarFolder, random, FighterPortraits::kAvatarSize,
                  FighterPortraits::kAvatarSize);
    expectPicture(FighterPortraits::kCardFolder, random, FighterPortraits::kCardWidth,
                  FighterPortraits::kCardHeight);
}

// A plain TEST, since it needs none of the tables the suite above loads. It depends on a game
// binary and on Python, and skips when either is absent.
TEST(ShippedPortraits, AreWhatThePortraitCommandDrawsToday) {
    const std::string binary = bx::test::BrawlixBinary();
    if (binary.empty()) GTEST_SKIP() << "no game binary to draw with";
    // The quotes keep a binary path that contains spaces together as one argument.
    const auto current =
        bx::test::GeneratedFilesAreCurrent("gen_portraits.py", /*quiet=*/false, "--binary '" + binary + "'");
    // The result has three states: no value means the check could not run and the test skips,
    // while a value of false means the pictures differ and fails below.
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/UI/MenuAvatar or assets/UI/SelectFighter is out of date: run "
                             "tools/gen_portraits.py";
}
