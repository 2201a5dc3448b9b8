#pragma once
// The stage rectangle a fighter moves in: what movement needs from the stage record. Every edge
// starts unbounded, so a fighter on a stage that was not found still moves (and is never clipped).
#include <limits>

struct StageBounds {
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    float left = -kUnbounded;    // x of the left wall, world units
    float right = kUnbounded;    // x of the right wall, world units
    float sky = kUnbounded;      // y of the ceiling, world units
    float ground = -kUnbounded;  // y of the floor, world units
};
