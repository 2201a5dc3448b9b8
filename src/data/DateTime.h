#pragma once
// A calendar moment as the profile stores it: either a local time (a universal moment shown in
// the local zone, written with its offset) or a zone-less value such as the calendar's minimum.
#include "data/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace data {

struct CivilDate {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const CivilDate&) const = default;
};

class DateTime {
public:
    enum class Kind { Unspecified, Local };

    DateTime() = default;  // the minimum, 0001-01-01T00:00:00, no zone
    static DateTime MinValue() { return {}; }
    // The local time of a universal moment.
    static DateTime FromUtc(Ticks utc) { return DateTime(Kind::Local, utc); }
    // A zone-less wall time.
    static DateTime Unspecified(Ticks wall) { return DateTime(Kind::Unspecified, wall); }

    Kind kind() const { return kind_; }
    // Universal ticks for Local values; the wall ticks for Unspecified ones.
    Ticks ticks() const { return ticks_; }

    // The wall time in the clock's zone (Local) or as stored (Unspecified).
    Ticks LocalTicks(const Clock& clock) const;
    CivilDate LocalDate(const Clock& clock) const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddYears(int years, const Clock& clock) const;

    // "yyyy-MM-ddTHH:mm:ss[.fffffff]" then "+HH:mm"/"-HH:mm" for local values.
    std::string ToIso(const Clock& clock) const;
    // Accepts the form above with an offset, "Z" or no zone; a value with a zone becomes local.
    static std::optional<DateTime> ParseIso(std::string_view text);

    bool operator==(const DateTime&) const = default;

private:
    DateTime(Kind kind, Ticks ticks) : kind_(kind), ticks_(ticks) {}

    Kind kind_ = Kind::Unspecified;
    Ticks ticks_ = 0;
};

// Calendar helpers on wall ticks.
CivilDate DateOfTicks(Ticks wall);
Ticks TicksOfDate(const CivilDate& date);
int DayOfYear(Ticks wall);  // 1..366

// "YYYY-MM-DD", whatever the locale.
std::string IsoDate(const CivilDate& date);
// Only that form, with a real calendar day; empty otherwise.
std::optional<CivilDate> ParseIsoDate(std::string_view text);

}  // namespace data
