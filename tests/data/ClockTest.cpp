// The game's clock never runs backwards: a clock set back reads as the latest time seen, in this
// run and (through the profile) in the next, so no daily rule or countdown comes round early.
#include "DataFixture.h"

#include <gtest/gtest.h>

namespace data::test {
namespace {

TEST(MonotonicClock, AnEarlierReadingIsTheLatestTimeSeenAndIsLoggedOncePerFall) {
    struct Step {
        Ticks source;
        Ticks read;
        bool logged;  // a new warning at this reading
    };
    const Ticks t = UtcTicks(2026, 12, 23, 10);
    const Ticks h = 3600 * kTicksPerSecond;
    const Step steps[] = {
        {t, t, false},
        {t + h, t + h, false},
        {t - kTicksPerDay, t + h, true},
        {t, t + h, false},
        {t + 2 * h, t + 2 * h, false},  // caught up
        {t + h, t + 2 * h, true},       // a second fall is logged again
    };
    auto source = std::make_shared<ManualClock>(t, 60);
    MonotonicClock clock(source);
    for (const auto& s : steps) {
        bx::log::Capture capture;
        source->SetUtc(s.source);
        EXPECT_EQ(clock.UtcNow(), s.read);
        EXPECT_EQ(capture.Contains("clock", "behind the latest time seen"), s.logged);
    }
    EXPECT_EQ(clock.OffsetMinutesAt(t), 60) << "the zone is the source's";
    clock.Remember(t + 5 * h);
    EXPECT_EQ(clock.UtcNow(), t + 5 * h);
}

class ClockSetBack : public DataFixture {
protected:
    void Launch() {
        RestartWorld();
        ForgetTimeSeen();  // a new run knows only what the profile remembers
        profile().LoadSaveGameData();
        profile().CheckResetNewDay();
    }
};

TEST_F(ClockSetBack, NoSecondDailyResetAndNoEarlyFreeSpinEvenAfterARestart) {
    Launch();
    clock().Advance(kTicksPerDay);  // the 24th: the second day
    Launch();
    ASSERT_EQ(profile().saveData.playedDay, 2);
    profile().UpdateDailyMission(1, 3);
    profile().saveData.lastFreeCasino = DateTimeHelper::GetTimeNow();
    profile().SaveGameData();
    struct Case {
        const char* what;
        Ticks back;  // how far the clock is set back from the 24th, 10:00 UTC
    };
    const Case cases[] = {
        {"an hour", 3600 * kTicksPerSecond}, {"a day", kTicksPerDay}, {"a year", 365 * kTicksPerDay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock().SetUtc(UtcTicks(2026, 12, 24, 10) - c.back);
        Launch();  // the menu opens on the 23rd (or earlier), then again on the 24th
        clock().SetUtc(UtcTicks(2026, 12, 24, 10));
        profile().CheckResetNewDay();
        EXPECT_EQ(profile().saveData.playedDay, 2);
        EXPECT_EQ(profile().GetDailyMission(1).number(), 3) << "the day's progress is kept";
        EXPECT_GE(DateTimeHelper::GetTimeNow().ticks(), profile().saveData.lastFreeCasino.ticks())
            << "the spin's countdown never grows";
    }
}

}  // namespace
}  // namespace data::test
