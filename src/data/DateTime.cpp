/*
 * Converts between tick counts, calendar dates and ISO text. The date arithmetic goes through a
 * day number, with DaysFromCivil and CivilFromDays as inverses of each other. A Local DateTime
 * holds universal ticks and needs the clock's offset to give wall time, while an Unspecified one
 * already holds wall time. ParseIso removes a written offset and ToIso adds the clock's offset
 * back, so the moment survives even if the zone has changed in between.
 */
#include "data/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace data {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: 2024-02-29 belongs to year 2023
    // here.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year, from 0: 1 March gives 0, 1 April 31 and 29 February 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. For the last day of an era, 146096, this gives year
    // 399; dividing by 365 alone would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 of the March-based year are January and February, which belong to the next
    // calendar year; the return line adds it.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Rounds towards minus infinity. One tick before the calendar's minimum is day -1, where plain
// division would say day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

constexpr int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;  // days from 0001-01-01
constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;              // 9999-12-31T23:59:59.9999999

// Reads exactly `digits` decimal digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

CivilDate DateOfTicks(Ticks wall) {
    return CivilFromDays(FloorDiv(wall, kTicksPerDay) - kUnixEpochDays);
}

// Midnight at the start of the date. Nothing is checked: a day past the month's end runs on into
// the next month, which ParseIsoDate relies on.
Ticks TicksOfDate(const CivilDate& date) {
    return (DaysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)) +
            kUnixEpochDays) *
           kTicksPerDay;
}

int DayOfYear(Ticks wall) {
    const CivilDate date = DateOfTicks(wall);
    return static_cast<int>((TicksOfDate(date) - TicksOfDate({date.year, 1, 1})) / kTicksPerDay) + 1;
}

// The offset is the one in force at this value's own moment, so times on either side of a
// daylight-saving switch each get their own.
Ticks DateTime::LocalTicks(const Clock& clock) const {
    if (kind_ == Kind::Unspecified) return ticks_;
    return ticks_ + static_cast<Ticks>(clock.OffsetMinutesAt(ticks_)) * 60 * kTicksPerSecond;
}

CivilDate DateTime::LocalDate(const Clock& clock) const {
    return DateOfTicks(LocalTicks(clock));
}

// Moves by elapsed time, without regard to the zone. Fractions of a tick are cut off; 0.5 seconds
// is 5,000,000 ticks.
DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(kind_, ticks_ + static_cast<Ticks>(seconds * kTicksPerSecond));
}

// The shift is worked out on the wall calendar and its length then applied to the stored ticks.
// One year back from 2024-02-29 lands on 2023-02-28, a shift of -366 days.
DateTime DateTime::AddYears(int years, const Clock& clock) const {
    const Ticks wall = LocalTicks(clock);
    CivilDate date = DateOfTicks(wall);
    const Ticks timeOfDay = wall - TicksOfDate(date);
    date.year += years;
    date.day = std::min(date.day, DaysInMonth(date.year, date.month));  // 29 February
    const Ticks shifted = TicksOfDate(date) + timeOfDay;
    return DateTime(kind_, ticks_ + (shifted - wall));
}

std::string DateTime::ToIso(const Clock& clock) const {
    // Keeps the year within 1 to 9999, so it fits the four digits ParseIso expects.
    Ticks wall = std::clamp<Ticks>(LocalTicks(clock), 0, kMaxTicks);
    const CivilDate date = DateOfTicks(wall);
    const Ticks inDay = wall - TicksOfDate(date);
    const auto secondsInDay = static_cast<int>(inDay / kTicksPerSecond);
    const auto fraction = static_cast<int>(inDay % kTicksPerSecond);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month,
                          date.day, secondsInDay / 3600, secondsInDay / 60 % 60, secondsInDay % 60);
    std::string text(buffer, static_cast<size_t>(n));
    // Padding to seven digits holds the place value before trailing zeros go: 500,000 ticks become
    // "0500000" and then ".05".
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, "%07d", fraction);
        std::string digits(buffer);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    if (kind_ == Kind::Local) {
        const int offset = clock.OffsetMinutesAt(ticks_);
        // The sign is printed separately, so the parts must be positive: -210 minutes gives
        // "-03:30".
        const int magnitude = offset < 0 ? -offset : offset;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length is tested first, which makes the fixed positions after it valid to read.
    if (text.size() < 19 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    size_t pos = 19;
    Ticks fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        Ticks scale = kTicksPerSecond;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The first digit is worth 1,000,000 ticks, the seventh 1. Later digits are read past
            // but dropped, so ".12345678" gives 1,234,567.
            if (digits < 7) {
                scale /= 10;
                fraction += (text[pos] - '0') * scale;
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
    }
    const Ticks wall = TicksOfDate({year, month, day}) +
                       (static_cast<Ticks>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + fraction;
    // Without a zone the text does not name a universal moment, so the wall time is kept as it
    // stands.
    if (pos == text.size()) return DateTime(Kind::Unspecified, wall);
    if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(Kind::Local, wall);
    int offsetHours, offsetMinutes;
    if ((text[pos] != '+' && text[pos] != '-') || text.size() != pos + 6 ||
        !Digits(text, pos + 1, 2, offsetHours) || text[pos + 3] != ':' ||
        !Digits(text, pos + 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
        return std::nullopt;
    }
    const Ticks offset = (static_cast<Ticks>(offsetHours) * 60 + offsetMinutes) * 60 * kTicksPerSecond;
    // Local time runs ahead of universal time by a positive offset: 12:00+02:00 is stored as
    // 10:00.
    return DateTime(Kind::Local, text[pos] == '+' ? wall - offset : wall + offset);
}

std::string IsoDate(const CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // A character that is not a digit gives -1, which the lower limits below reject.
    const auto number = [&](size_t from, size_t length) {
        int value = 0;
        for (size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    // The day has no upper limit here; the round trip below finds it. 2023-02-30 comes back as
    // 2023-03-02 and is refused.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    // A day past the month's end would come back as another date.
    if (DateOfTicks(TicksOfDate(date)) != date) return std::nullopt;
    return date;
}

}  // namespace data
