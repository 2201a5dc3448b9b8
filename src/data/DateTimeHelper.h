#pragma once
// The game's reading of the clock. Everything that asks "what day is it" goes through here, so
// replacing the clock (tests, tools) moves the whole game in time.
#include "data/Clock.h"
#include "data/DateTime.h"

#include <memory>

class DateTimeHelper {
public:
    // The current local date and time.
    static data::DateTime GetTimeNow();
    // Whole seconds (truncated) from now until 23:59:59.999 of the current local day.
    static int TimeEndOfDay();

    static const data::Clock& GetClock();
    // Null restores the system clock.
    static void SetClock(std::shared_ptr<const data::Clock> clock);
};
