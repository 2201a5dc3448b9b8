#pragma once
// The winner: the result goes to the match (won, with the HP left), the body stands upright and
// strikes its victory pose, after floating down to the ground if the fight ended in the air.
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerWinState : public PlayerState {
public:
    explicit PlayerWinState(FighterControl* parent);

    float gravity = 500.0f;  // descent acceleration, world units per second squared
    bx::Vec2 _velocity{};    // world units per second

    void EnterState() override;
    void ExcuseState() override;

protected:
    // The result goes to the match: the player won, with the HP it has left.
    virtual void RecordResult();

private:
    bool _landed = false;
};
