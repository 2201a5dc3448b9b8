#pragma once
// The game's one seedable random generator (xoshiro128**, seeded through splitmix64), so a
// fixed seed reproduces a run on every machine; no library distribution is involved.
#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace bx {

class Random {
public:
    explicit Random(uint64_t seed = 12345) { Seed(seed); }
    void Seed(uint64_t seed);
    // The generator's whole state, to carry on a run from a point exactly (replays); an all-zero
    // state (which would only ever give zeros) is taken as the one Seed avoids it with.
    using State = std::array<uint32_t, 4>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(const State& state);

    uint32_t NextU32();
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max] (both ends included).
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    uint32_t s_[4];
};

}  // namespace bx
