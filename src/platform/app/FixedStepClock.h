#pragma once
// Turns a display's frame times into whole fixed steps of the world: the time of each displayed
// frame adds up, every whole step in it is run, the rest is carried to the next frame. At most
// maxStepsPerFrame run per displayed frame (the rest still carried), and a backlog beyond
// maxBacklog seconds (a long stall: a dragged window, a debugger) is dropped, so the game slows
// down instead of racing to catch up. Steps are always Time::kFixedStep long: a window runs the
// same steps as a headless run, whatever the display's rate.
//
//   FixedStepClock clock;
//   for (int i = 0, n = clock.Advance(frameSeconds); i < n; ++i) world.Step();
#include <cstdint>

#include "platform/core/Time.h"

namespace bx {

struct FixedStepSettings {
    double step = Time::kFixedStep;  // seconds per world step
    int maxStepsPerFrame = 4;        // steps run at most per displayed frame (a 15 Hz display keeps up)
    double maxBacklog = 0.25;        // seconds of time owed beyond which the rest is dropped
};

class FixedStepClock {
public:
    explicit FixedStepClock(FixedStepSettings settings = {});

    // Adds a displayed frame's time (seconds; negative or not a number counts as none) and returns
    // how many steps to run now.
    int Advance(double frameSeconds);

    double carried() const { return owed_; }            // seconds owed to the next frames
    double droppedSeconds() const { return dropped_; }  // seconds given up after stalls, in all
    const FixedStepSettings& settings() const { return settings_; }

private:
    FixedStepSettings settings_;
    double owed_ = 0;
    double dropped_ = 0;
};

}  // namespace bx
