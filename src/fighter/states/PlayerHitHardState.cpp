#include "fighter/states/PlayerHitHardState.h"

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}

PlayerHitHardState::PlayerHitHardState(FighterControl* parent)
    : PlayerHitReactionState(parent, StateID::HitHardStateID) {}

void PlayerHitHardState::EnterState() {
    owner().canBeDashAtk = true;
    owner().ForceFacingEnemy();
    PlayAnimation(Anim::HIT_HARD);
    Trail(true);
    StartKnockBack();
}

void PlayerHitHardState::ReloadState(ReloadStateParam* /*reloadData*/) {
    owner().ForceFacingEnemy();
    Trail(true);
    PlayAnimation(Anim::HIT_HARD);
    owner().UpdateFacingEnemy();
    StartKnockBack();
}

void PlayerHitHardState::ExcuseState() {
    if (_runStateTime >= hitData.moveTime) {
        Trail(false);
    } else {
        Collide();
        KnockBackStep();
    }
    _runStateTime += dt();
}

void PlayerHitHardState::Collide() {
    FighterControl& fighter = owner();
    const FighterMoveController2D* mover = fighter.moveHandler;
    if (!mover) return;
    const auto& touching = mover->collisionState;
    // Only a fighter still flying into the edge turns: one that has just bounced stays within
    // touching distance for a frame or two and would otherwise turn back into the wall.
    if ((touching.left && hitDirection.x < 0) || (touching.right && hitDirection.x > 0))
        hitDirection.x = -hitDirection.x;
    if (touching.above && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
    if (mover->becameGroundedThisFrame()) {
        hitDirection.x = 0;
        PlayAnimation(Anim::DEAD);  // lying on the ground
        if (fighter.effectSpam) fighter.effectSpam->SpawnGroundSmashFX();
        fighter.UpdateFacingEnemy();
        fighter.canBeDashAtk = false;
        PlaySound(SoundIndex::GROUND_SMASH);
    }
}

void PlayerHitHardState::ExitState() {
    owner().canBeDashAtk = false;
    Trail(false);
}
