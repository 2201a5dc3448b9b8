#pragma once
// Flying and walking with the stick. No gravity: the fighter floats where it stops, the ground is
// only a lower bound. Speed eases toward the stick's target so turns are not instant, and a
// vertical push toward the opponent's height is a little faster than one away from it.
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerMoveState : public PlayerState {
public:
    // Extra vertical speed when the stick pushes toward the opponent's height, world units per second.
    static constexpr float kTowardOpponentBonusY = 50.0f;

    explicit PlayerMoveState(FighterControl* parent);

    bx::Vec2 _velocity{};                  // world units per second, as the controller last moved
    float smoothedMovementFactor = 20.0f;  // per second: the ease toward the stick's target speed
    bx::Vec2 moveSpeed{};                  // top speed per axis, world units per second (moveSpd)
    float timeSpamFX = 0;                  // seconds until the next ground trail; kept across visits

    void LoadData() override;
    void EnterState() override;
    void ExcuseState() override;
    // Guard, charge, ki blast, combo, teleport, and idle once the stick is at rest.
    void CheckNextState() override;

protected:
    // Where the fighter is steered this frame, components in -1..1: the player's stick (the
    // computer's twin follows its AI instead).
    virtual bx::Vec2 MoveInput() const;

private:
    void UpdateAnimation();
};
