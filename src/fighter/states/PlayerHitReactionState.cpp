/*
 * Supplies the knock-back and the timed exit that the hit reactions build on. StartKnockBack must
 * run after hitData is filled, and the derived state has to advance _runStateTime itself, because
 * nothing here does.
 */
#include "fighter/states/PlayerHitReactionState.h"

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "platform/skeleton/Afterimage.h"

PlayerHitReactionState::PlayerHitReactionState(FighterControl* parent, StateID id) : PlayerState(parent, id) {
    // Each hit copies its record in; room for any effect path, so a copy never allocates in a fight.
    hitData.hitFx.reserve(kEffectPathCapacity);
}

void PlayerHitReactionState::StartKnockBack() {
    hitDirection = -owner().GetOpDirection().xy();
    _runStateTime = 0;
    _hitSpeed = hitData.pushForce;
}

void PlayerHitReactionState::KnockBackStep() {
    const float step = dt();
    if (owner().moveHandler) owner().moveHandler->move(hitDirection * (_hitSpeed * step));
    if (_hitSpeed > 0) {
        // The loss is proportional to the speed: friction 3 at 1/60 s takes 5% a frame, so 400
        // becomes 380, then 361.
        _hitSpeed -= hitData.friction * _hitSpeed * step;
    } else {
        _hitSpeed = 0;
    }
}

void PlayerHitReactionState::CheckNextState() {
    if (_runStateTime > hitData.stunTime) SwitchTo(owner().idleState.get());
}

void PlayerHitReactionState::Trail(bool on) const {
    if (owner().SkeletonGhostFX) owner().SkeletonGhostFX->SetOn(on);
}
