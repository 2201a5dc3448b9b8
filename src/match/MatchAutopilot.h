#pragma once
// A plain control script for the player's side of a headless match: walks and flies towards the
// opponent, attacks when close and throws a ki blast now and then from afar. It reads only the
// two fighters' positions and its own frame count, so a run is the same every time. It feeds the
// game's controls while enabled.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/input/InputTypes.h"

class MatchAutopilot : public bx::Component {
public:
    static constexpr float kReachX = 26;  // world units: close enough to strike
    static constexpr float kReachY = 14;
    static constexpr uint32_t kAttackEvery = 9;  // frames between attack taps when close
    static constexpr uint32_t kBlastEvery = 75;  // frames between ki blasts from afar

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Source : bx::InputSource {
        uint32_t frame = 0;
        void Poll(bx::InputFrame& out) override;
    };
    Source source_;
    bool added_ = false;
};
