#include "platform/app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace bx {

FixedStepClock::FixedStepClock(FixedStepSettings settings) : settings_(settings) {
    // A broken setting must not stop the world or make it spin.
    if (!(settings_.step > 0)) settings_.step = Time::kFixedStep;
    settings_.maxStepsPerFrame = std::max(1, settings_.maxStepsPerFrame);
    if (!(settings_.maxBacklog >= settings_.step)) settings_.maxBacklog = settings_.step;
}

int FixedStepClock::Advance(double frameSeconds) {
    if (!(frameSeconds > 0)) frameSeconds = 0;
    owed_ += frameSeconds;
    if (owed_ > settings_.maxBacklog) {
        dropped_ += owed_ - settings_.maxBacklog;
        owed_ = settings_.maxBacklog;
    }
    // A hair of tolerance: frame times that add up to a step (1/30 s is two) must not miss it by
    // a rounding error, nor wait a whole frame for it.
    const double slack = settings_.step * 1e-4;
    const int whole = static_cast<int>(std::floor((owed_ + slack) / settings_.step));
    const int steps = std::min(whole, settings_.maxStepsPerFrame);
    owed_ = std::max(0.0, owed_ - steps * settings_.step);
    return steps;
}

}  // namespace bx
