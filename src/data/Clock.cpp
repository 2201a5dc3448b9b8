#include "data/Clock.h"

#include <chrono>
#include <ctime>

namespace data {

Ticks SystemClock::UtcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int SystemClock::OffsetMinutesAt(Ticks utc) const {
    const std::time_t seconds = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace data
