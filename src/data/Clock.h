#pragma once
// The wall clock and local time zone the profile's daily rules read. Replaceable, so tests can
// move across midnights, time zones and daylight-saving switches without waiting. The game reads
// it through MonotonicClock, so a clock set backwards never brings a timed thing round early.
#include <cstdint>
#include <memory>

namespace data {

// 100-nanosecond ticks since 0001-01-01T00:00:00 (the calendar's minimum), the unit of DateTime.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks from the calendar's minimum to 1970-01-01T00:00:00.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    // Now, in universal time.
    virtual Ticks UtcNow() const = 0;
    // Offset of local time from universal time at that universal moment, in minutes.
    virtual int OffsetMinutesAt(Ticks utc) const = 0;
};

// The machine's clock and zone.
class SystemClock : public Clock {
public:
    Ticks UtcNow() const override;
    int OffsetMinutesAt(Ticks utc) const override;
};

// A clock that stands still until moved, with a fixed offset or one that switches at a moment.
class ManualClock : public Clock {
public:
    explicit ManualClock(Ticks utc = kUnixEpochTicks, int offsetMinutes = 0)
        : utc_(utc), offset_(offsetMinutes) {}

    Ticks UtcNow() const override { return utc_; }
    int OffsetMinutesAt(Ticks utc) const override {
        return switchAt_ >= 0 && utc >= switchAt_ ? offsetAfter_ : offset_;
    }

    void SetUtc(Ticks utc) { utc_ = utc; }
    void Advance(Ticks by) { utc_ += by; }
    void AdvanceSeconds(double seconds) { utc_ += static_cast<Ticks>(seconds * kTicksPerSecond); }
    // A new zone from now on (the player travelled).
    void SetOffsetMinutes(int minutes) {
        offset_ = minutes;
        switchAt_ = -1;
    }
    // The offset changes at a universal moment (a daylight-saving switch).
    void SwitchOffsetAt(Ticks utc, int minutesAfter) {
        switchAt_ = utc;
        offsetAfter_ = minutesAfter;
    }

private:
    Ticks utc_;
    int offset_;
    Ticks switchAt_ = -1;
    int offsetAfter_ = 0;
};

// Never earlier than the latest moment it has read or been told of: a source set backwards reads
// as that moment until it has caught up (logged once each time it falls behind). Offsets come
// from the source unchanged, so travelling between zones still moves the local day.
class MonotonicClock : public Clock {
public:
    explicit MonotonicClock(std::shared_ptr<const Clock> source);

    Ticks UtcNow() const override;
    int OffsetMinutesAt(Ticks utc) const override { return source_->OffsetMinutesAt(utc); }

    // Raises the floor to a moment known to have been seen (the profile's latest time seen).
    void Remember(Ticks utc) const;
    // The latest moment read or remembered; 0 before any.
    Ticks latest() const { return latest_; }
    const Clock& source() const { return *source_; }

private:
    std::shared_ptr<const Clock> source_;
    // Reading the clock is const for its users; the floor it keeps is bookkeeping.
    mutable Ticks latest_ = 0;
    mutable bool behind_ = false;  // the source is behind the floor now (already logged)
};

}  // namespace data
