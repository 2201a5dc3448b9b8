/*
 * Supplies the time in ticks of 100 ns, from the system clock or through a wrapper that never runs
 * backwards.
 */
#include "data/Clock.h"

#include "platform/log/Log.h"

#include <chrono>
#include <ctime>

namespace data {

Ticks SystemClock::UtcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // 100 ns per tick, so one second adds 10,000,000.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int SystemClock::OffsetMinutesAt(Ticks utc) const {
    const std::time_t seconds = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// A null source falls back to the system clock.
MonotonicClock::MonotonicClock(std::shared_ptr<const Clock> source)
    : source_(source ? std::move(source) : std::make_shared<SystemClock>()) {}

Ticks MonotonicClock::UtcNow() const {
    const Ticks now = source_->UtcNow();
    if (now >= latest_) {
        latest_ = now;
        behind_ = false;
        return now;
    }
    // Warns once per step back; the flag is cleared when the source catches up.
    if (!behind_) {
        behind_ = true;
        bx::log::Get("data").warn(
            "clock: the time read is {} s behind the latest time seen; that time is used until the "
            "clock catches up (the clock was set backwards)",
            (latest_ - now) / kTicksPerSecond);
    }
    return latest_;
}

void MonotonicClock::Remember(Ticks utc) const {
    // Only ever raises the floor that UtcNow returns.
    if (utc > latest_) latest_ = utc;
}

}  // namespace data
