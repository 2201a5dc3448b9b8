#include "platform/app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bx {
namespace {

constexpr double kStep = 1.0 / 60;

// Display rates, each frame's time the same: the steps per frame and the steps in one second.
struct RateCase {
    const char* name;
    double frameSeconds;
    int frames;
    std::vector<int> firstSteps;  // steps of the first frames
    int totalSteps;
};

TEST(FixedStepClock, EveryDisplayRateRunsSixtyStepsASecond) {
    const RateCase cases[] = {
        {"60 Hz", kStep, 60, {1, 1, 1}, 60},
        {"144 Hz", 1.0 / 144, 144, {0, 0, 1, 0, 1}, 60},
        {"30 Hz", 1.0 / 30, 30, {2, 2, 2}, 60},
        {"15 Hz", 1.0 / 15, 15, {4, 4}, 60},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock;
        int total = 0;
        std::vector<int> first;
        for (int f = 0; f < c.frames; ++f) {
            const int steps = clock.Advance(c.frameSeconds);
            if (first.size() < c.firstSteps.size()) first.push_back(steps);
            total += steps;
        }
        EXPECT_EQ(first, c.firstSteps);
        EXPECT_NEAR(total, c.totalSteps, 1);
        EXPECT_LT(clock.carried(), kStep + 1e-9);
    }
}

TEST(FixedStepClock, AStallRunsABoundedNumberOfStepsAFrameAndDropsTheRest) {
    FixedStepClock clock;  // at most 4 steps a frame, at most 0.25 s owed
    EXPECT_EQ(clock.Advance(1.0), 4);
    EXPECT_NEAR(clock.droppedSeconds(), 0.75, 1e-9);
    EXPECT_NEAR(clock.carried(), 0.25 - 4 * kStep, 1e-6);
    // The carried time is caught up over the next frames, four steps at most each.
    int caughtUp = 0;
    for (int f = 0; f < 10; ++f) caughtUp += clock.Advance(0);
    EXPECT_EQ(caughtUp, 11);  // 15 steps were owed in all
    EXPECT_EQ(clock.Advance(0), 0);
}

TEST(FixedStepClock, ATimeGoingBackwardsOrNotANumberCountsAsNoTime) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(-1), 0);
    EXPECT_EQ(clock.Advance(std::nan("")), 0);
    EXPECT_EQ(clock.carried(), 0);
    // Broken settings fall back to steps that still advance the world.
    FixedStepClock broken({.step = 0, .maxStepsPerFrame = 0, .maxBacklog = -1});
    EXPECT_EQ(broken.Advance(kStep), 1);
}

}  // namespace
}  // namespace bx
