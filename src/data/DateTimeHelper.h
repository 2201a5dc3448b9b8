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

    // The clock every countdown and daily rule reads: monotonic over the source set below.
    static const data::Clock& GetClock();
    // A new source (null: the system clock), with a fresh floor: a new run of the game.
    static void SetClock(std::shared_ptr<const data::Clock> clock);
    // Raises the floor to a moment seen in an earlier run (stored in the profile).
    static void RememberTime(data::Ticks utc);
    // Today's date in universal time, from the same clock.
    static data::CivilDate UtcToday();
};
