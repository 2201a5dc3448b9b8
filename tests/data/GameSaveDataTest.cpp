/*
 * Pins the JSON form of the player's profile: the order of the members, the defaults used in
 * reading and the handling of damaged input. ToJsonText writes a profile and Parse reads one back,
 * or returns nothing if the text as a whole is not a JSON object. A bad member inside a good
 * object costs only that member, which is logged by name and replaced by its default. Both calls
 * take a clock, for the local offset in writing and for the defaults that depend on the present in
 * reading.
 */
#include "data/GameSaveData.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace data::test {

// The played day is written twice, first as playedDay_ and again as playedDay, with the same value
// 3.
TEST(GameSaveData, TheTwoPlainFieldsComeFirstThenThePropertiesInTheirOrder) {
    ManualClock clock(UtcTicks(2026, 12, 23, 10), 60);
    GameSaveData d;
    d.playedDay = 3;
    d.unlockCharacter = {"A", "B"};
    // Task 5 is added before task 2, but the text lists 2 first: tasks are written in key order,
    // so the order of insertion cannot change the file.
    d.dailyTask[5] = DailyTaskData(1, true);
    d.dailyTask[2] = DailyTaskData(4, false);
    d.gameDifficult = GameDifficult::HARD;
    d.lastFreeCasino = DateTime::FromUtc(UtcTicks(2025, 12, 23, 10));
    EXPECT_EQ(
        d.ToJsonText(clock),
        R"({"playedDay_":3,"MatchAdsActive":false,"cv":0,"unlockCharacter":["A","B"],"zeni":0,)"
        R"("diamond":0,"dayLogin":0,"playedDay":3,"ratingCounter":0,"rewardVideoView":0,)"
        R"("doubleDailyTaskReward":false,"refreshDailyTaskReward":false,"dailyDiamondRemain":0,)"
        R"("froxaAdsWatched":0,"Dipra_AdsWatched":0,"Velko_AdsWatched":0,"Cybrid17_AdsWatched":0,)"
        R"("blackDaroAdsWatched":0,"totalAdsWatched":0,"boostPower":0,"boostHp":0,"boostKi":0,)"
        R"("dt":{"2":{"n":4,"ic":false},"5":{"n":1,"ic":true}},"gameDifficult":2,"lastHeroChoose":20,)"
        R"("lastMapChoose":0,"lastLogin":"0001-01-01T00:00:00","lastFreeCasino":"2025-12-23T11:00:00+01:00",)"
        R"("dailyreward":{"SAVE_VERSION":1,"ClaimedDay":0,"LastClaimDay":"0001-01-01"},)"
        R"("latestTimeSeen":"0001-01-01T00:00:00"})");
}

// The member playedDay_ alone is enough to set playedDay. A task entry without n gets the count 0
// and still keeps its ic flag.
TEST(GameSaveData, ReadingAcceptsAnyOrderKeepsDefaultsAndIgnoresUnknownMembers) {
    ManualClock clock(UtcTicks(2026, 12, 23, 10), 0);
    const auto d = GameSaveData::Parse(
        R"({"zeni":50,"colour":"red","dt":{"3":{"ic":true}},"playedDay_":9,"lastHeroChoose":4})", "test",
        clock);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zeni, 50);
    EXPECT_EQ(d->playedDay, 9);
    EXPECT_EQ(d->lastHeroChoose, 4);
    EXPECT_EQ(d->dailyTask.at(3), DailyTaskData(0, true));
    EXPECT_EQ(d->diamond, 0);
    EXPECT_EQ(d->lastLogin, DateTime::MinValue());
    EXPECT_EQ(d->lastFreeCasino.ToIso(clock), "2025-12-23T10:00:00+00:00");  // a year before now
}

TEST(GameSaveData, AMistypedMemberIsLoggedByNameAndKeepsItsDefault) {
    bx::log::Capture capture;
    ManualClock clock;
    const auto d = GameSaveData::Parse(
        R"({"zeni":"many","diamond":12,"gameDifficult":9,"lastLogin":"yesterday","dt":{"x":{},"1":{"n":"two"}},"unlockCharacter":[1]})",
        "stored preference 'SAVE_GAME_DATA'", clock);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zeni, 0);
    EXPECT_EQ(d->diamond, 12);
    EXPECT_EQ(d->gameDifficult, GameDifficult::EASY);
    EXPECT_EQ(d->lastLogin, DateTime::MinValue());
    EXPECT_TRUE(d->unlockCharacter.empty());
    // The key "x" is not a number, so that entry is dropped and logged under 'dt'. Entry 1 stays,
    // with only its n falling back, which is logged as 'dt.1.n'.
    EXPECT_EQ(d->dailyTask.size(), 1u);
    // The quotes are part of the search text: 'dt' with its closing quote does not match 'dt.1.n',
    // so each of the six messages has to be there.
    for (const char* field :
         {"'zeni'", "'gameDifficult'", "'lastLogin'", "'dt'", "'dt.1.n'", "'unlockCharacter'"}) {
        EXPECT_TRUE(capture.Contains("SAVE_GAME_DATA", field)) << field;
    }
}

// A slot of -1 means no prize is waiting, and the member is then left out of the text. A waiting
// prize must come back complete, with slot, type, amount and fighter name.
TEST(GameSaveData, AWaitingSpinPrizeIsStoredOnlyWhileItWaitsAndReadsBackWhole) {
    ManualClock clock(UtcTicks(2026, 12, 23, 10), 0);
    GameSaveData d;
    EXPECT_EQ(d.ToJsonText(clock).find("casinoPending"), std::string::npos);
    d.casinoPending = {0, 2, 1, "DARO RX GOD"};
    const auto back = GameSaveData::Parse(d.ToJsonText(clock), "test", clock);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->casinoPending, d.casinoPending);

    bx::log::Capture capture;
    // A member that is not an object, a slot outside the wheel and a missing amount each discard
    // the whole prize, since a half-read one could not be paid correctly. The rest of the profile
    // still loads.
    for (const char* bad : {R"({"casinoPending":3})", R"({"casinoPending":{"slot":9,"type":0,"amount":5}})",
                            R"({"casinoPending":{"slot":1,"type":0}})"}) {
        const auto read = GameSaveData::Parse(bad, "stored preference 'SAVE_GAME_DATA'", clock);
        ASSERT_TRUE(read) << bad;
        EXPECT_EQ(read->casinoPending.slot, -1) << bad;
    }
    // One message for each bad input, no more; the capture began after the good round trip.
    EXPECT_EQ(capture.Count("'casinoPending'"), 3u);
}

// Text cut off in the middle and a valid array both give no profile at all, unlike a bad member,
// which gives a profile with a default in it.
TEST(GameSaveData, TextThatIsNotAJsonObjectIsNoProfile) {
    ManualClock clock;
    EXPECT_FALSE(GameSaveData::Parse(R"({"zeni":5,)", "test", clock));
    EXPECT_FALSE(GameSaveData::Parse(R"([1,2,3,4,5,6])", "test", clock));
}

// The login track's record: a stored day is an ISO date; anything unreadable keeps today, so a
// damaged record never offers a second reward the same day.
TEST(GameSaveData, TheLoginTrackRecordReadsItsDayAsAnIsoDateAndFallsBackToToday) {
    struct Case {
        const char* member;
        int claimed;
        CivilDate day;
        const char* logged;  // the field named in the log, or null
    };
    // Today is the universal day. The clock below stands at 23:30 on the 23rd with +120, which is
    // 01:30 on the 24th locally, so a fallback to the local day would fail here.
    const CivilDate today{2026, 12, 23};
    const Case cases[] = {
        {R"("dailyreward":{"SAVE_VERSION":1,"ClaimedDay":4,"LastClaimDay":"2026-02-28"})",
         4,
         {2026, 2, 28},
         nullptr},
        {R"("zeni":0)", 0, today, nullptr},  // no record yet: the track starts today
        {R"("dailyreward":{"ClaimedDay":2,"LastClaimDay":"28/02/2026"})", 2, today, "LastClaimDay"},
        {R"("dailyreward":{"ClaimedDay":2,"LastClaimDay":"2026-02-30"})", 2, today, "LastClaimDay"},
        {R"("dailyreward":{"ClaimedDay":2,"LastClaimDay":57})", 2, today, "LastClaimDay"},
        {R"("dailyreward":{"ClaimedDay":-3,"LastClaimDay":"2026-12-01"})", 0, {2026, 12, 1}, "ClaimedDay"},
        {R"("dailyreward":[1,2])", 0, today, "dailyreward"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        bx::log::Capture capture;
        ManualClock clock(UtcTicks(2026, 12, 23, 23, 30), 120);  // already the 24th locally
        const auto d = GameSaveData::Parse(std::string("{") + c.member + "}", "test", clock);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->dailyReward.ClaimedDay, c.claimed);
        EXPECT_EQ(d->dailyReward.LastClaimDay, c.day);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains("test", c.logged));
        }
        // Writing the repaired record and reading it again must change nothing more.
        const auto again = GameSaveData::Parse(d->ToJsonText(clock), "again", clock);
        EXPECT_EQ(again->dailyReward, d->dailyReward);
    }
}

TEST(GameSaveData, ThePaidTournamentIsStoredOnlyOnceSetAndReadBack) {
    ManualClock clock(UtcTicks(2026, 12, 23, 10), 0);
    GameSaveData d;
    EXPECT_EQ(d.ToJsonText(clock).find("tournamentPaid"), std::string::npos)
        << "older files stay as they were";
    d.tournamentPaid = 7;
    // A second value set alongside shows that the payment mark and the balance travel in the same
    // text.
    d.zeni = 125;
    const auto back = GameSaveData::Parse(d.ToJsonText(clock), "test", clock);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tournamentPaid, 7);
    EXPECT_EQ(back->zeni, 125);
}

}  // namespace data::test
