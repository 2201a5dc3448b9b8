#pragma once
// What the normal and the hard hit reaction share: the hit record that put the fighter there,
// the knock-back it plays out (away from the attacker, pushForce decaying by friction, for
// moveTime seconds) and the return to idle after stunTime.
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"
#include "skills/hit/HitData.h"

class PlayerHitReactionState : public PlayerState {
public:
    static constexpr size_t kEffectPathCapacity = 96;
    HitData hitData;          // set by the fighter's hit handler before each entry or restart
    bx::Vec2 hitDirection{};  // unit knock-back direction, away from the attacker
    float _runStateTime = 0;  // seconds since the reaction began or restarted
    float _hitSpeed = 0;      // knock-back speed, world units per second

    // Idle once stunTime has passed (a dead fighter ignores the switch and stays).
    void CheckNextState() override;

protected:
    PlayerHitReactionState(FighterControl* parent, StateID id);

    // Time back to 0, full push, pointing away from the attacker.
    void StartKnockBack();
    // One frame of knock-back while moveTime lasts, clipped to the stage by the controller.
    void KnockBackStep();
    void Trail(bool on) const;
};
