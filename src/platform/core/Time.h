#pragma once
// Frame time as components see it. The simulation advances by deltaTime; a time scale of 0
// pauses it while unscaled time runs on (menus, the pause screen).
#include <cstdint>

namespace bx {

struct Time {
    static constexpr float kFixedStep = 1.0f / 60.0f;  // seconds per frame in headless runs and tests

    float deltaTime = 0;          // seconds this frame, scaled
    float unscaledDeltaTime = 0;  // seconds this frame, ignoring the time scale
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;          // 0 pauses scaled time
    uint64_t frameCount = 0;      // frames completed

    void Advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDt;
    }
};

}  // namespace bx
