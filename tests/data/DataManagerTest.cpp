/*
 * Checks the player's profile as DataManager keeps it: first start, loading of old or damaged
 * data, the daily reset, balances, unlocks, missions, ad counts and settings. Most tests change
 * the profile in memory, then either look at the stored text or call Relaunch, which reads the
 * profile back and so shows what was really saved. Messages to the player arrive through a hook
 * and collect in a fixture member. Time comes from the fixture's manual clock, which makes dates
 * and file names exact.
 */
#include "data/DataManager.h"

#include "DataFixture.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace data::test {
namespace {

class Profile : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Hook();
    }
    // Connects the message hook of the current instance.
    void Hook() {
        profile().showMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    // A new run of the game: a new world, the profile read back from storage.
    void Relaunch() {
        // The hook is connected last because it has to sit on the instance that is current after
        // the restart. The messages vector is not cleared, so it spans runs.
        RestartWorld();
        profile().LoadSaveGameData();
        Hook();
    }
    // Boot and the first preparation of the main menu.
    void Start() {
        profile().Init({});
        profile().CheckResetNewDay();
    }
    std::vector<std::string> messages;
};

TEST_F(Profile, AFirstStartHoldsTheFreeFightersNoCurrencyAndCountsItsFirstDay) {
    profile().Init({});
    const GameSaveData& d = profile().saveData;
    EXPECT_TRUE(profile().firstLaunch);
    EXPECT_EQ(d.unlockCharacter, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.zeni, 0);
    EXPECT_EQ(d.diamond, 0);
    EXPECT_EQ(d.lastHeroChoose, 20);
    // Init alone counts no day: lastLogin stays at its minimum until CheckResetNewDay runs, and
    // that makes the first day count as new.
    EXPECT_EQ(d.lastLogin, DateTime::MinValue());
    // One year before the fixture's clock: 10:00 UTC reads as 11:00 at +01:00.
    EXPECT_EQ(d.lastFreeCasino.ToIso(clock()), "2025-12-23T11:00:00+01:00");
    EXPECT_EQ(d.playedDay, 0);
    profile().CheckResetNewDay();
    EXPECT_EQ(profile().saveData.playedDay, 1);
    // Nothing here saves explicitly after the reset, so reading 1 back shows that CheckResetNewDay
    // stored the profile itself.
    Relaunch();
    EXPECT_FALSE(profile().firstLaunch);
    EXPECT_EQ(profile().saveData.playedDay, 1);
}

// Now 2026-12-23 10:00 UTC, local zone +01:00.
TEST_F(Profile, TheDailyResetRunsOncePerLocalDayAcrossMidnightAndZoneChanges) {
    struct Step {
        const char* what;
        Ticks utc;
        int offset;
        int playedDay;  // after the main menu is prepared
    };
    // The rows share one profile, so playedDay accumulates. The day is judged in the zone of the
    // moment: the reset at 23:30 UTC was 00:30 of the 24th at +01:00, but at -08:00 it reads as
    // 15:30 of the 23rd. Midnight there therefore starts a new day, although the 24th had already
    // been counted once. At +10:00 that midnight reset reads as 18:00 of the 24th, so 03:00 of the
    // 25th counts again.
    const Step steps[] = {
        {"first start", UtcTicks(2026, 12, 23, 10), 60, 1},
        {"second start the same day", UtcTicks(2026, 12, 23, 15), 60, 1},
        {"23:30 local", UtcTicks(2026, 12, 23, 22, 30), 60, 1},
        {"00:30 local, the next day", UtcTicks(2026, 12, 23, 23, 30), 60, 2},
        {"flew west: 15:40 of the 23rd there", UtcTicks(2026, 12, 23, 23, 40), -8 * 60, 2},
        {"midnight in the new zone", UtcTicks(2026, 12, 24, 8, 0), -8 * 60, 3},
        {"flew east: 03:00 of the 25th there", UtcTicks(2026, 12, 24, 17, 0), 10 * 60, 4},
        {"later that day", UtcTicks(2026, 12, 25, 5, 0), 10 * 60, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        clock().SetUtc(s.utc);
        clock().SetOffsetMinutes(s.offset);
        Relaunch();
        profile().CheckResetNewDay();
        profile().CheckResetNewDay();  // the main menu is prepared again after a match
        EXPECT_EQ(profile().saveData.playedDay, s.playedDay);
    }
}

TEST_F(Profile, ADaylightSavingSwitchDoesNotAddAReset) {
    clock().SetUtc(UtcTicks(2026, 3, 28, 22, 30));  // 23:30 local at +01:00
    // Local time jumps from 02:00 to 03:00 on the 29th. Both later checks, 01:30 and 03:30 local,
    // fall on that date, so only the first of them adds a day.
    clock().SwitchOffsetAt(UtcTicks(2026, 3, 29, 1, 0), 120);
    Start();
    ASSERT_EQ(profile().saveData.playedDay, 1);
    clock().SetUtc(UtcTicks(2026, 3, 29, 0, 30));  // 01:30 local: a new day
    profile().CheckResetNewDay();
    EXPECT_EQ(profile().saveData.playedDay, 2);
    clock().SetUtc(UtcTicks(2026, 3, 29, 1, 30));  // 03:30 local after the switch: the same day
    Relaunch();
    profile().CheckResetNewDay();
    EXPECT_EQ(profile().saveData.playedDay, 2);
}

TEST_F(Profile, TheDailyResetClearsTheDayAndPaysTheDiamondBonusWithAMessage) {
    Start();
    // One reset pays 25 diamonds and takes one day off this counter, 2 to 1; the message names the
    // days left after the payment.
    profile().saveData.dailyDiamondRemain = 2;
    profile().saveData.doubleDailyTaskReward = true;
    profile().saveData.refreshDailyTaskReward = true;
    profile().saveData.rewardVideoView = 4;
    // Puts an entry into dailyTask, so that the check for an empty list has something to prove.
    profile().UpdateDailyMission(1, 2);
    clock().Advance(kTicksPerDay);
    profile().CheckResetNewDay();
    const GameSaveData& d = profile().saveData;
    EXPECT_EQ(d.diamond, 25);
    EXPECT_EQ(d.dailyDiamondRemain, 1);
    EXPECT_FALSE(d.doubleDailyTaskReward);
    EXPECT_FALSE(d.refreshDailyTaskReward);
    EXPECT_EQ(d.rewardVideoView, 0);
    EXPECT_TRUE(d.dailyTask.empty());
    // Exact equality works because the clock stands still between the reset and this read.
    EXPECT_EQ(d.lastLogin, DateTimeHelper::GetTimeNow());
    EXPECT_EQ(messages, std::vector<std::string>{"You earned 25 diamond! Bonus remmains 1 days!"});
    Relaunch();
    EXPECT_EQ(profile().saveData.diamond, 25);  // the reset saved
}

TEST_F(Profile, ARefreshOfTheTaskListKeepsItsFlagButRestartsTheDay) {
    Start();
    profile().saveData.refreshDailyTaskReward = true;
    profile().saveData.doubleDailyTaskReward = true;
    profile().saveData.rewardVideoView = 3;
    // With false the refresh flag survives, while the doubled reward and the video count are
    // cleared as in the reset at a new day.
    profile().ResetDailyTask(false);
    EXPECT_TRUE(profile().saveData.refreshDailyTaskReward);
    EXPECT_FALSE(profile().saveData.doubleDailyTaskReward);
    EXPECT_EQ(profile().saveData.rewardVideoView, 0);
}

TEST_F(Profile, AnOldProfileWithoutTheTotalCounterGetsTheSumOfTheFighterCounters) {
    // A stored total of 0 is treated as not yet counted and replaced by the sum 2 + 3 + 0 + 1 = 6.
    // The second profile has a total of its own, and its 9 stands against a fighter sum of 2.
    StoreProfile(R"({"unlockCharacter":["A","B"],"froxaAdsWatched":2,"Dipra_AdsWatched":3,)"
                 R"("Velko_AdsWatched":0,"Cybrid17_AdsWatched":1,"totalAdsWatched":0})");
    profile().LoadSaveGameData();
    EXPECT_EQ(profile().saveData.totalAdsWatched, 6);
    StoreProfile(R"({"unlockCharacter":["A","B"],"froxaAdsWatched":2,"totalAdsWatched":9})");
    profile().LoadSaveGameData();
    EXPECT_EQ(profile().saveData.totalAdsWatched, 9);
}

TEST_F(Profile, AFighterMadeFreeLaterIsAddedToAnOldProfileAndSaved) {
    StoreProfile(R"({"unlockCharacter":["A"],"zeni":70})");
    // C costs 500 Zeni in the fixture's roster and is free in this one. The roster must be
    // replaced before the load, because loading is what adds the missing free fighters.
    FighterCatalog::Set(
        {{"A", CurrencyType::ZENIE, 0}, {"B", CurrencyType::ZENIE, 0}, {"C", CurrencyType::ZENIE, 0}});
    profile().LoadSaveGameData();
    EXPECT_FALSE(profile().firstLaunch);
    EXPECT_EQ(profile().saveData.unlockCharacter, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(profile().zeni(), 70);
    // No save is called in this test, so the load wrote the completed list back.
    EXPECT_NE(StoredProfile().find(R"("unlockCharacter":["A","B","C"])"), std::string::npos);
}

TEST_F(Profile, AStoredProfileTooShortToBeOneStartsANewProfile) {
    // This is valid JSON, yet it is not accepted as a profile and its 5 Zeni are not carried over.
    StoreProfile(R"({"zeni":5})");
    profile().LoadSaveGameData();
    EXPECT_TRUE(profile().firstLaunch);
    EXPECT_EQ(profile().zeni(), 0);
}

TEST_F(Profile, AnUnreadableProfileIsKeptInASideFileBeforeANewOneStarts) {
    const std::string broken = R"({"zeni":900,"diamond":4)";  // cut off
    StoreProfile(broken);
    profile().LoadSaveGameData();
    EXPECT_TRUE(profile().firstLaunch);
    EXPECT_EQ(profile().zeni(), 0);
    std::string kept;
    // Searches by prefix, so a wrong time stamp shows up as a readable difference in the name. The
    // stamp is in UTC: 10:00, not the local 11:00.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("SAVE_GAME_DATA.unreadable-", 0) == 0) kept = name;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept, "SAVE_GAME_DATA.unreadable-20261223T100000Z.json");
    EXPECT_EQ(bx::DataDirectory::ReadFile(kept), broken);
    EXPECT_TRUE(logs().Contains("SAVE_GAME_DATA", kept));
}

TEST_F(Profile, TwoUnreadableProfilesInTheSameSecondAreBothKept) {
    StoreProfile(R"({"zeni":1,"diamond":)");
    profile().LoadSaveGameData();
    // The clock has not moved, so both side files would get the same name. The second takes the
    // suffix -2 and leaves the first untouched.
    StoreProfile(R"({"zeni":2,"diamond":)");
    profile().LoadSaveGameData();
    EXPECT_EQ(bx::DataDirectory::ReadFile("SAVE_GAME_DATA.unreadable-20261223T100000Z.json"),
              R"({"zeni":1,"diamond":)");
    EXPECT_EQ(bx::DataDirectory::ReadFile("SAVE_GAME_DATA.unreadable-20261223T100000Z-2.json"),
              R"({"zeni":2,"diamond":)");
}

TEST_F(Profile, UnlockingChargesOnlyZeniAndDiamondFighters) {
    struct Case {
        CurrencyType type;
        int zeni, diamond;
    };
    // Each row holds the balances left from 1000 Zeni and 50 Diamonds after an unlock at 300. The
    // Diamond row ends at 50 - 300 = -250: UnlockNewCharacter does not refuse for lack of funds.
    const Case cases[] = {{CurrencyType::ZENIE, 700, 50},       {CurrencyType::DIAMOND, 1000, -250},
                          {CurrencyType::ADS, 1000, 50},        {CurrencyType::CASINO, 1000, 50},
                          {CurrencyType::DIRECT_ADS, 1000, 50}, {CurrencyType::NOEL_GIFT, 1000, 50}};
    profile().Init({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        profile().saveData.zeni = 1000;
        profile().saveData.diamond = 50;
        const int before = profile().GetNumUnlockedCharacter();
        // The name is built from the type to be new in each round; a fighter already owned would
        // be neither added nor charged.
        profile().UnlockNewCharacter(c.type, 300, "NEW " + std::string(ToString(c.type)));
        EXPECT_EQ(profile().zeni(), c.zeni);
        EXPECT_EQ(profile().diamond(), c.diamond);
        EXPECT_EQ(profile().GetNumUnlockedCharacter(), before + 1);
        EXPECT_NE(StoredProfile().find("\"zeni\":" + std::to_string(c.zeni)), std::string::npos);
    }
}

TEST_F(Profile, UnlockingAnOwnedFighterOrAtANegativePriceChangesNothing) {
    profile().Init({});
    // Both balances cover the prices, so a refusal can't come from a lack of funds.
    profile().saveData.zeni = 1000;
    profile().saveData.diamond = 50;
    const std::vector<std::string> before = profile().saveData.unlockCharacter;
    profile().UnlockNewCharacter(CurrencyType::ZENIE, 300, "A");    // owned since the start
    profile().UnlockNewCharacter(CurrencyType::ZENIE, -500, "C");   // would pay 500 Zeni
    profile().UnlockNewCharacter(CurrencyType::DIAMOND, -30, "D");  // would pay 30 Diamonds
    EXPECT_EQ(profile().saveData.unlockCharacter, before);
    EXPECT_EQ(profile().zeni(), 1000);
    EXPECT_EQ(profile().diamond(), 50);
}

TEST_F(Profile, AStoredProfileNamingAFighterTwiceLoadsItOnce) {
    StoreProfile(R"({"unlockCharacter":["A","B","C","A","C"],"zeni":5})");
    profile().LoadSaveGameData();
    // The first mention of each name keeps its place; the later A and C are dropped.
    EXPECT_EQ(profile().saveData.unlockCharacter, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(profile().GetNumUnlockedCharacter(), 3);
}

TEST_F(Profile, EarningAndSpendingChangeTheBalanceAndSaveWithoutBounds) {
    profile().Init({});
    profile().AddZeni(120);
    profile().SpendZeni(20);
    profile().AddDiamond(5);
    profile().SpendDiamond(8);
    EXPECT_EQ(profile().zeni(), 100);
    EXPECT_EQ(profile().diamond(), -3);
    // No explicit save comes before this, so the balances read back were stored by the calls
    // above. The -3 from 5 - 8 survives storage as well.
    Relaunch();
    EXPECT_EQ(profile().zeni(), 100);
    EXPECT_EQ(profile().diamond(), -3);
}

TEST_F(Profile, UnlockedNamesCompareExactly) {
    profile().Init({});
    EXPECT_TRUE(profile().IsUnlockCharacter("A"));
    EXPECT_FALSE(profile().IsUnlockCharacter("a"));
    EXPECT_FALSE(profile().IsUnlockCharacter("C"));
}

TEST_F(Profile, DailyMissionEntriesAreCreatedOnUseAndSavedWhenChanged) {
    profile().Init({});
    // Gives the stored text a known state, so the search for mission 4 below looks at a real
    // profile.
    profile().SaveGameData();
    EXPECT_EQ(profile().GetDailyMission(4), DailyTaskData(0, false));
    EXPECT_EQ(StoredProfile().find("\"4\""), std::string::npos);  // looking does not save
    profile().UpdateDailyMission(2, 3);
    profile().UpdateDailyMission(2, 1);
    // Claiming needs no progress: it creates the entry with count 0 and marks it claimed. Mission
    // 4, so far only in memory, reaches storage with these saves.
    profile().ClaimedDailyMission(5);
    EXPECT_EQ(profile().GetDailyMission(2), DailyTaskData(4, false));
    EXPECT_EQ(profile().GetDailyMission(5), DailyTaskData(0, true));
    EXPECT_NE(
        StoredProfile().find(R"("dt":{"2":{"n":4,"ic":false},"4":{"n":0,"ic":false},"5":{"n":0,"ic":true}})"),
        std::string::npos);
}

TEST_F(Profile, TwoAdFightersReachingTheirCountTogetherUnlockWithOneMessage) {
    profile().Init({});
    profile().SaveGameData();
    // Kept as a whole so that a write of any field by the ad views would show.
    const std::string stored = StoredProfile();
    profile().ViewRewaredAds();
    EXPECT_TRUE(messages.empty());
    // E and F both need 2 ads and unlock here. G needs 5 and stays locked, and H, a direct ads
    // fighter, is not unlocked by this count.
    profile().ViewRewaredAds();
    EXPECT_EQ(profile().saveData.unlockCharacter, (std::vector<std::string>{"A", "B", "E", "F"}));
    EXPECT_EQ(messages, std::vector<std::string>{"You have unlocked a new warrior through view Ads!!"});
    EXPECT_EQ(profile().saveData.rewardVideoView, 2);
    EXPECT_EQ(profile().saveData.totalAdsWatched, 2);
    EXPECT_EQ(StoredProfile(), stored);  // saved by the caller, not here
    profile().ViewRewaredAds();
    EXPECT_EQ(messages.size(), 1u);  // nothing new at 3 ads
}

TEST_F(Profile, SettingsAreOnUnlessStoredAsSomethingElseThanOne) {
    EXPECT_TRUE(profile().isSoundOn());
    profile().setSoundOn(false);
    EXPECT_FALSE(profile().isSoundOn());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(preferences().GetInt("SoundOn", -1), 0);
    preferences().SetInt("MusicOn", 2);
    EXPECT_FALSE(profile().isMusicOn());
    profile().setVibrateOn(true);
    EXPECT_EQ(preferences().GetInt("VibrateOn", -1), 1);
    RestartWorld();
    EXPECT_FALSE(profile().isSoundOn());  // written through to disk
}

TEST_F(Profile, UnlockingIsReportedToAnalyticsAtDebugLevel) {
    const auto level = bx::log::Level();
    bx::log::SetLevel(spdlog::level::debug);
    profile().Init({});
    profile().UnlockNewCharacter(CurrencyType::ZENIE, 0, "C");
    // The level is restored before the check, as it would otherwise carry over into later tests in
    // the same process.
    bx::log::SetLevel(level);
    EXPECT_TRUE(logs().Contains("UNLOCK_FIGHTER", R"("Name":"C")"));
}

}  // namespace
}  // namespace data::test
