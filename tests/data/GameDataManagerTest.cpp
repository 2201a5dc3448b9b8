/*
 * Exercises the secondary record that GameDataManager keeps through the save manager: the daily
 * trial, the tracking step, the ad count and the analytics log lines. A test registers the record
 * and loads it, changes it through the manager, then often loads again to see what really reached
 * storage. The day is taken from the fixture's clock, so moving that clock between two loads
 * stands for time passing between two sessions.
 */
#include "data/GameDataManager.h"

#include "DataFixture.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

namespace data::test {
namespace {

class SecondaryData : public DataFixture {
protected:
    GameDataManager& game() { return GameDataManager::I(); }
    // The record is registered before the load, because the save manager can only fill records it
    // knows about. Later loads within a test call saves() directly and do not register again.
    void Load() {
        game().RegisterSaveData();
        saves().Load(true, true);
    }
};

TEST_F(SecondaryData, ANewRecordHasItsDefaultsAndTodaysTrial) {
    Load();
    const auto& r = game().record();
    EXPECT_EQ(r.LastPlayDay, DayOfYear(UtcTicks(2026, 12, 23)));
    EXPECT_EQ(r.TrialTimeRemain, 1);
    EXPECT_EQ(r.TrackingStep, -1);
    EXPECT_FALSE(game().ShowControlTutorial());
    EXPECT_TRUE(game().IsTrialAvailable());
}

// The refill happens on load and compares universal days, not local ones. At 23:30 with +120 it is
// already 01:30 on the 24th locally, yet nothing is refilled; at 00:30 on the 24th with -600 it is
// still 14:30 on the 23rd locally, and the trial is back.
TEST_F(SecondaryData, TheTrialRefillsOncePerDayOfTheYearInUniversalTime) {
    struct Case {
        const char* what;
        Ticks utc;
        int offset;
        int trials;
    };
    const Case cases[] = {
        {"the same universal day", UtcTicks(2026, 12, 23, 23, 30), 0, 0},
        {"local midnight passed, universal day not", UtcTicks(2026, 12, 23, 23, 30), 120, 0},
        {"the next universal day", UtcTicks(2026, 12, 24, 0, 30), 0, 1},
        {"the next universal day seen from behind", UtcTicks(2026, 12, 24, 0, 30), -600, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row left the clock later than this, so the clock, the remembered time and
        // the save file are all reset to give each row a first day.
        clock().SetUtc(UtcTicks(2026, 12, 23, 10));
        clock().SetOffsetMinutes(0);
        ForgetTimeSeen();
        saves().DeleteSave(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME);
        Load();
        game().UseTrial("C");  // saves
        ASSERT_FALSE(game().IsTrialAvailable());
        clock().SetUtc(c.utc);
        clock().SetOffsetMinutes(c.offset);
        saves().Load(true, true);
        EXPECT_EQ(game().record().TrialTimeRemain, c.trials);
    }
}

// Five missed days still give one trial: the refill sets the count to 1 and does not add to it.
TEST_F(SecondaryData, TrialsDoNotAccumulateOverMissedDays) {
    Load();
    clock().Advance(5 * kTicksPerDay);
    saves().Load(true, true);
    EXPECT_EQ(game().record().TrialTimeRemain, 1);
}

TEST_F(SecondaryData, ATrackingStepIsKeptAndSavedOnlyWhenItPassesTheStoredOne) {
    Load();
    game().TrackingStep(2);
    EXPECT_EQ(game().record().TrackingStep, 2);
    const auto afterTwo =
        bx::DataDirectory::ReadFile(std::string(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME));
    // Neither 1 nor 2 is greater than the stored 2, so both calls must leave the record as it is.
    game().TrackingStep(1);
    game().TrackingStep(2);
    EXPECT_EQ(game().record().TrackingStep, 2);
    EXPECT_FALSE(
        bx::DataDirectory::Exists("_" + std::string(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME)));
    game().TrackingStep(3);
    saves().Load(true, true);
    EXPECT_EQ(game().record().TrackingStep, 3);
    EXPECT_TRUE(afterTwo.has_value());
}

// Ads of different types add to the same counter.
TEST_F(SecondaryData, WatchingAnAdCountsItAndSaves) {
    Load();
    profile().Init({});
    game().WatchAds("DOUBLE_REWARD");
    game().WatchAds("REVIVE");
    saves().Load(true, true);
    EXPECT_EQ(game().record().AdsCount, 2);
}

TEST_F(SecondaryData, AStoredRecordThatIsNotAnObjectStartsFromDefaultsAndIsLogged) {
    Load();
    // The text is valid JSON but an array, so it is handed to SetData directly and must leave a
    // usable default record.
    game().SetData("[1,2]");
    EXPECT_EQ(game().record().AdsCount, 0);
    EXPECT_TRUE(logs().Contains("game_data", "not a JSON object"));
}

TEST_F(SecondaryData, AnalyticsEventsCarryTheirParametersAndAreOnlyLogged) {
    const auto level = bx::log::Level();
    // The events are captured at debug level. The level is shared by the process, so the old one
    // is put back before the checks.
    bx::log::SetLevel(spdlog::level::debug);
    Load();
    profile().Init({});
    game().TrackingWhenStartInGame("ARCADE");
    game().TrackingUseBooster("HP", "VERSUS");
    game().WatchAds("REVIVE");
    game().UseTrial("KIVRA");
    game().TrackingStep(1);
    bx::log::SetLevel(level);
    EXPECT_TRUE(
        logs().Contains("START_GAME", R"({"User_Playing_Time":0,"User_Collection":2,"Mode":"ARCADE"})"));
    EXPECT_TRUE(logs().Contains("USE_BOOSTER", R"("Booster":"HP","Mode":"VERSUS")"));
    EXPECT_TRUE(logs().Contains("WATCH_ADS", R"("Ads_Type":"REVIVE")"));
    EXPECT_TRUE(logs().Contains("USE_TRIAL", R"({"Hero":"KIVRA"})"));
    // The step is sent as the text "1", unlike the numeric values in START_GAME.
    EXPECT_TRUE(logs().Contains("TRACKING_STEP", R"({"Step":"1"})"));
}

}  // namespace
}  // namespace data::test
