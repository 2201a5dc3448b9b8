/*
 * Keeps one clock for the whole process behind static functions. Readings, day calculations and
 * floor updates pass through the same MonotonicClock, so SetClock redirects them together.
 */
#include "data/DateTimeHelper.h"

namespace {

std::shared_ptr<const data::MonotonicClock>& CurrentClock() {
    static std::shared_ptr<const data::MonotonicClock> clock =
        std::make_shared<data::MonotonicClock>(std::make_shared<data::SystemClock>());
    return clock;
}

}  // namespace

data::DateTime DateTimeHelper::GetTimeNow() {
    return data::DateTime::FromUtc(GetClock().UtcNow());
}

int DateTimeHelper::TimeEndOfDay() {
    const data::Clock& clock = GetClock();
    const data::Ticks wall = GetTimeNow().LocalTicks(clock);
    // At 23:59:58.500 the difference below is 1.499 seconds and gives 1; in the day's last
    // millisecond it gives 0.
    const data::Ticks endOfDay = data::TicksOfDate(data::DateOfTicks(wall)) + data::kTicksPerDay -
                                 data::kTicksPerSecond / 1000;  // 23:59:59.999
    return static_cast<int>((endOfDay - wall) / data::kTicksPerSecond);
}

const data::Clock& DateTimeHelper::GetClock() {
    return *CurrentClock();
}

void DateTimeHelper::SetClock(std::shared_ptr<const data::Clock> clock) {
    // The old wrapper is released here, so a reference taken from GetClock earlier must be fetched
    // again.
    CurrentClock() = std::make_shared<data::MonotonicClock>(std::move(clock));
}

void DateTimeHelper::RememberTime(data::Ticks utc) {
    CurrentClock()->Remember(utc);
}

data::CivilDate DateTimeHelper::UtcToday() {
    return data::DateOfTicks(GetClock().UtcNow());
}
