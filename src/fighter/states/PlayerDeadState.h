#pragma once
// The fallen fighter. Dying in the air it is thrown backward and falls; on the ground it lies
// down. When the body is down the battle HUD is told (startShowDeadOne) so the end sequence can
// frame it. There is no way out: a dead fighter ignores every switch.
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerDeadState : public PlayerState {
public:
    static constexpr float kThrowSpeed = 500;  // backward speed of a fighter dying in the air, units/s

    explicit PlayerDeadState(FighterControl* parent);

    float gravity = 900.0f;   // fall acceleration, world units per second squared
    float friction = 300.0f;  // horizontal slow-down while falling, world units per second squared
    bx::Vec2 _velocity{};     // world units per second

    void EnterState() override;
    void ExcuseState() override;

    bool landed() const { return _landed; }

private:
    // Lies down: the knock-down animation, effect and sound, and the HUD learns the body is down.
    void LieDown();
    void Trail(bool on) const;

    bool _landed = false;
};
