/*
 * Runs the same Begin on entry and on a further hit, so hitData must be filled before either call.
 */
#include "fighter/states/PlayerHitNormalState.h"

#include "fighter/FighterControl.h"

PlayerHitNormalState::PlayerHitNormalState(FighterControl* parent)
    : PlayerHitReactionState(parent, StateID::HitNormalStateID) {}

void PlayerHitNormalState::EnterState() {
    Begin();
}

void PlayerHitNormalState::ReloadState(ReloadStateParam* /*reloadData*/) {
    Begin();
}

void PlayerHitNormalState::Begin() {
    owner().ForceFacingEnemy();
    // A hit without a direction leaves whatever animation runs.
    if (hitData.hitDirection == HitDirection::Vertical) {
        PlayAnimation(AnimationIndex::eAnimationIndex::HIT_NORMAL_0);
    } else if (hitData.hitDirection == HitDirection::Horizontal) {
        PlayAnimation(AnimationIndex::eAnimationIndex::HIT_NORMAL_1);
    }
    StartKnockBack();
}

void PlayerHitNormalState::ExcuseState() {
    // The push ends at moveTime but the clock runs on for the inherited stunTime test: with
    // moveTime 0.2 and stunTime 0.5 the last 0.3 s pass without a push.
    if (_runStateTime < hitData.moveTime) KnockBackStep();
    _runStateTime += dt();
}
