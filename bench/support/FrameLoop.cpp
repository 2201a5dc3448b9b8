/*
 * Times a world's steps and averages the heap allocations made within them.
 */
#include "support/FrameLoop.h"

#include "platform/core/World.h"
#include "support/AllocationCounter.h"

namespace bench {

void StepWorldFrames(benchmark::State& state, bx::World& world) {
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        world.Step();
        allocations += Allocations() - before;
        ++frames;
    }
    // With no iterations run, this reports 0 instead of dividing by zero.
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}

}  // namespace bench
