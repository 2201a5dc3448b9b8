/*
 * Checks that DateTime holds an instant in universal time and that the zone matters only when text
 * or a calendar date is asked for. Each test takes its zone from a ManualClock, given as minutes
 * east of universal time. DateTimeHelper reads a clock installed for the whole process instead, so
 * its test has to install one and take it out again.
 */
#include "data/DateTime.h"

#include "DataFixture.h"
#include "data/DateTimeHelper.h"

#include <gtest/gtest.h>

namespace data::test {

TEST(DateTime, TextFormKeepsTheLocalOffsetAndDropsTrailingFractionZeros) {
    struct Case {
        Ticks utc;
        int offset;
        const char* text;
    };
    const Case cases[] = {
        {UtcTicks(2026, 12, 23, 10, 0, 0), 60, "2026-12-23T11:00:00+01:00"},
        {UtcTicks(2026, 12, 23, 10, 0, 0) + 1'250'000, -330, "2026-12-23T04:30:00.125-05:30"},
        {UtcTicks(2026, 12, 31, 23, 30, 0) + 1, 120, "2027-01-01T01:30:00.0000001+02:00"},
        {UtcTicks(2024, 2, 29, 0, 0, 0), 0, "2024-02-29T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        ManualClock clock(c.utc, c.offset);
        const DateTime value = DateTime::FromUtc(c.utc);
        EXPECT_EQ(value.ToIso(clock), c.text);
        EXPECT_EQ(DateTime::ParseIso(c.text), value) << c.text;
    }
}

TEST(DateTime, TheMinimumIsWrittenWithoutAZone) {
    ManualClock clock(UtcTicks(2026, 1, 1), 180);
    EXPECT_EQ(DateTime::MinValue().ToIso(clock), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::ParseIso("0001-01-01T00:00:00"), DateTime::MinValue());
}

TEST(DateTime, AStoredOffsetIsReadAsLocalTimeInTodaysZone) {
    const auto parsed = DateTime::ParseIso("2026-12-23T23:30:00+01:00");
    ASSERT_TRUE(parsed);
    ManualClock tokyo(0, 9 * 60);
    EXPECT_EQ(parsed->ToIso(tokyo), "2026-12-24T07:30:00+09:00");
    EXPECT_EQ(parsed->LocalDate(tokyo), (CivilDate{2026, 12, 24}));
    // 23:30 at +01:00 is the same instant as 22:30Z, and the two values compare equal: the offset
    // in the text is not kept.
    EXPECT_EQ(DateTime::ParseIso("2026-12-23T22:30:00Z"), parsed);
}

TEST(DateTime, MalformedTextIsRefused) {
    for (const char* text : {"", "2026-12-23", "2026-13-01T00:00:00", "2026-02-30T00:00:00",
                             "2026-12-23 10:00:00", "2026-12-23T24:00:00", "2026-12-23T10:00:00+1:00",
                             "2026-12-23T10:00:00.", "2026-12-23T10:00:00+01:00x", "abcd-12-23T10:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
    }
}

TEST(DateTime, AYearBackFromTheTwentyNinthOfFebruaryLandsOnTheTwentyEighth) {
    ManualClock clock(UtcTicks(2028, 2, 29, 12), 0);
    EXPECT_EQ(DateTime::FromUtc(clock.UtcNow()).AddYears(-1, clock).ToIso(clock),
              "2027-02-28T12:00:00+00:00");
}

TEST(DateTimeHelper, TimeEndOfDayCountsWholeSecondsToTheLocalMidnight) {
    auto clock = std::make_shared<ManualClock>(UtcTicks(2026, 12, 23, 22, 0, 0), 60);  // 23:00 local
    DateTimeHelper::SetClock(clock);
    // At 23:00:00 the answer is 3599, not 3600, and during the last second of the day it is 0.
    EXPECT_EQ(DateTimeHelper::TimeEndOfDay(), 3599);
    clock->Advance(kTicksPerSecond * 3599 + kTicksPerSecond / 2);
    EXPECT_EQ(DateTimeHelper::TimeEndOfDay(), 0);
    EXPECT_EQ(DateTimeHelper::GetTimeNow().ToIso(*clock), "2026-12-23T23:59:59.5+01:00");
    // The helper outlives this test, so its clock must not stay installed for the tests that
    // follow.
    DateTimeHelper::SetClock(nullptr);
}

}  // namespace data::test
