#pragma once
// The measured loop of a benchmark whose iteration is one frame of a world: a step per
// iteration, with the heap allocations made inside the steps (not the harness's) reported as
// allocs_per_frame.
#include <benchmark/benchmark.h>

namespace bx {
class World;
}

namespace bench {

void StepWorldFrames(benchmark::State& state, bx::World& world);

}  // namespace bench
