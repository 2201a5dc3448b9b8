/*
 * Builds a name for data set aside from a base, the clock's current UTC time and an extension, and
 * numbers it when the data directory already has that name.
 */
#include "data/AsideFile.h"

#include "data/DateTimeHelper.h"
#include "platform/storage/DataDirectory.h"

#include <cstdio>

std::string AsideFileName(std::string_view base, std::string_view extension) {
    const data::Ticks utc = DateTimeHelper::GetClock().UtcNow();
    const data::CivilDate date = data::DateOfTicks(utc);
    // Seconds since midnight UTC: 19500 prints as 052500.
    const auto seconds = static_cast<int>((utc - data::TicksOfDate(date)) / data::kTicksPerSecond);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", date.year, date.month, date.day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    const std::string stem = std::string(base) + ".unreadable-" + stamp;
    std::string name = stem + std::string(extension);
    // Counting starts at 2 because the plain name is the first.
    for (int n = 2; bx::DataDirectory::Exists(name) && n < 1000; ++n) {
        name = stem + "-" + std::to_string(n) + std::string(extension);
    }
    return name;
}
