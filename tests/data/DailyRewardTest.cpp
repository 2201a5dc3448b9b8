/*
 * Plays the login track over simulated runs of the game and checks which step each run pays.
 * StartRun restarts the world, reads the profile back from storage and sets up a new
 * DailyRewardManager with a fixed track, so progress passes from run to run through the saved
 * profile. The tests move the fixture's manual clock between runs and count dialogs in a fixture
 * member that outlives the restarts. The last two tests check how a track is read from JSON.
 */
#include "data/DailyRewardManager.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace data::test {
namespace {

// Diamonds sit at indices 0, 2, 4 and 6, Zeni at 1 and 3, the skin at 5. The balances expected
// below are sums of these amounts, so the two must change together.
DailyRewardConfig SevenSteps() {
    auto config = DailyRewardConfig::FromJson(Orvelkit::Json::parse(R"({"records": [
        {"Icon": "UI/Icon/diamond", "Reward": "Diamond", "Amount": 10},
        {"Reward": "Zeni", "Amount": 500},
        {"Reward": "Diamond", "Amount": 20},
        {"Reward": "Zeni", "Amount": 1000},
        {"Reward": "Diamond", "Amount": 30},
        {"Reward": "Skin"},
        {"Reward": "Diamond", "Amount": 50}]})"),
                                              "test track");
    return *config;
}

class LoginTrack : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        DailyRewardManager::ResetInstance();
        StartRun();
    }
    void TearDown() override {
        DailyRewardManager::ResetInstance();
        DataFixture::TearDown();
    }
    // A run of the game: the profile from storage, the track, the dialog counted.
    void StartRun() {
        RestartWorld();
        profile().LoadSaveGameData();
        profile().CheckResetNewDay();  // as the main menu does; it saves a new profile
        DailyRewardManager::ResetInstance();
        track().Init(SevenSteps());
        track().openDialog = [this] { ++opened; };
    }
    DailyRewardManager& track() { return DailyRewardManager::I(); }
    // The main menu opens: what it offers is claimed at once.
    int OpenMenuAndClaim() {
        // Compared with the count before the call, since opened still holds the dialogs of earlier
        // runs.
        const int before = opened;
        track().CheckReward();
        if (opened == before) return -1;
        const auto step = track().ClaimReward();
        return step ? step->DayIndex : -1;
    }
    int opened = 0;
};

TEST_F(LoginTrack, AFirstStartOffersNothingThatDayButTheFirstStepAfterTheFirstFight) {
    track().CheckReward();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(profile().saveData.dailyReward.LastClaimDay, (CivilDate{2026, 12, 23}));
    ASSERT_TRUE(track().IsFirstTime());
    // CheckReward stayed silent on the first day, but this call offers step 0 that same day. The
    // two calls after it add nothing while that offer is unclaimed.
    track().OpenDailyRewardPopup();  // the menu after the first fight
    track().OpenDailyRewardPopup();
    track().CheckReward();
    EXPECT_EQ(opened, 1) << "one dialog while one is pending";
    const auto step = track().ClaimReward();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->DayIndex, 0);
    EXPECT_EQ(profile().diamond(), 10);
    StartRun();
    EXPECT_EQ(profile().diamond(), 10);
    EXPECT_EQ(track().NextStep(), 1);
    EXPECT_EQ(OpenMenuAndClaim(), -1) << "the same day again";
    EXPECT_FALSE(track().ClaimReward()) << "a second claim the same day pays nothing";
    EXPECT_EQ(profile().diamond(), 10);
}

// Steps in order, one per universal day, whatever the gaps; a clock set back pays nothing.
TEST_F(LoginTrack, OneStepPerUniversalDayInOrderAcrossMissedDaysAndAClockSetBack) {
    struct Visit {
        const char* what;
        Ticks utc;
        int offset;   // local zone, minutes
        int claimed;  // the step paid at this opening of the menu, or -1
    };
    // Step 0 waits for the 24th. 23:30 UTC at +02:00 is 01:30 of the 25th locally, yet the
    // universal day is still the 24th, so nothing is paid. After the claim on the 28th, neither
    // the 27th nor the 28th again pays; the 29th pays step 2. The last row shows that whole dates
    // are compared, not day numbers.
    const Visit visits[] = {
        {"the day of the first start", UtcTicks(2026, 12, 23, 18), 60, -1},
        {"the next day", UtcTicks(2026, 12, 24, 9), 60, 0},
        {"later that day", UtcTicks(2026, 12, 24, 22), 60, -1},
        {"local midnight passed, universal not", UtcTicks(2026, 12, 24, 23, 30), 120, -1},
        {"three days missed", UtcTicks(2026, 12, 28, 9), 60, 1},
        {"the clock set back a day", UtcTicks(2026, 12, 27, 9), 60, -1},
        {"the clock set back, still behind the next day", UtcTicks(2026, 12, 28, 12), 60, -1},
        {"the clock caught up with the day after", UtcTicks(2026, 12, 29, 1), 60, 2},
        {"the same day number a year later", UtcTicks(2027, 12, 29, 9), 60, 3},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(v.what);
        clock().SetUtc(v.utc);
        clock().SetOffsetMinutes(v.offset);
        StartRun();
        EXPECT_EQ(OpenMenuAndClaim(), v.claimed);
    }
    EXPECT_EQ(profile().diamond(), 10 + 20);
    EXPECT_EQ(profile().zeni(), 500 + 1000);
    EXPECT_EQ(IsoDate(profile().saveData.dailyReward.LastClaimDay), "2027-12-29");
}

TEST_F(LoginTrack, AfterTheSeventhClaimTheDialogNeverOpensAgainAndTheSkinIsUnlockedOnce) {
    profile().saveData.unlockCharacter.push_back("SARN");  // already won another way
    // SetUp's run took the 23rd, so the first pass lands on the 24th with step 0 due and the
    // seventh on the 30th with step 6.
    for (int day = 1; day <= 7; ++day) {
        clock().Advance(kTicksPerDay);
        StartRun();
        EXPECT_EQ(OpenMenuAndClaim(), day - 1);
    }
    const auto& unlocked = profile().saveData.unlockCharacter;
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "SARN"), 1);
    // Cleared so that the final check counts dialogs of the three extra days alone.
    opened = 0;
    for (int day = 0; day < 3; ++day) {
        clock().Advance(kTicksPerDay);
        StartRun();
        track().CheckReward();
        track().OpenDailyRewardPopup();
        EXPECT_FALSE(track().ClaimReward());
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(profile().diamond(), 10 + 20 + 30 + 50);
}

TEST_F(LoginTrack, AStepNotAllThereIsLoggedAndPaysNothingButKeepsItsDay) {
    bx::log::Capture capture;
    const auto config = DailyRewardConfig::FromJson(Orvelkit::Json::parse(R"({"records": [
        {"Reward": "Diamond", "Amount": 5}, {"Reward": "Gold", "Amount": 9}, {"Reward": "Zeni"},
        {"Reward": "Zeni", "Amount": -40}, 7, {"Reward": "Zeni", "Amount": 100}]})"),
                                                    "ConfigDailyReward.json");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Record.size(), 6u);
    // An unknown reward, a missing amount, a negative amount and a plain number. Each keeps its
    // place with amount 0, so the valid entry after them stays at index 5 and is not paid earlier.
    for (int i : {1, 2, 3, 4}) {
        EXPECT_EQ(config->Record[size_t(i)].Amount, 0) << i;
        EXPECT_EQ(config->Record[size_t(i)].DayIndex, i);
    }
    EXPECT_EQ(config->Record[5].Amount, 100);
    for (const char* field : {"records[1]", "records[2]", "records[3]", "records[4]"}) {
        EXPECT_TRUE(capture.Contains("ConfigDailyReward.json", field)) << field;
    }
    // Without records there is no track at all: the result is empty, not a track of zero steps.
    EXPECT_FALSE(DailyRewardConfig::FromJson(Orvelkit::Json::parse(R"({"steps": []})"), "x"));
}

TEST_F(LoginTrack, TheAuthoredTrackLoadsWhole) {
    bx::log::Capture capture;
    const DailyRewardConfig config = DailyRewardConfig::Load();
    EXPECT_GE(config.Record.size(), 7u);
    EXPECT_FALSE(capture.Contains("ConfigDailyReward")) << "the authored track has no errors";
}

}  // namespace
}  // namespace data::test
