/*
 * Plays a death as an optional thrown fall followed by one LieDown. EnterState picks the start,
 * ExcuseState carries the fall until the controller reports ground, and _landed then stops further
 * work. A fighter without a move controller lies down at once.
 */
#include "fighter/states/PlayerDeadState.h"

#include <algorithm>

#include "fighter/FighterControl.h"
#include "fighter/IBattleEvents.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}

PlayerDeadState::PlayerDeadState(FighterControl* parent) : PlayerState(parent, StateID::NullStateID) {}

void PlayerDeadState::EnterState() {
    FighterControl& fighter = owner();
    // A fighter revived and killed again falls from rest, not with the last fall's speed.
    _velocity = {};
    _landed = false;
    if (fighter.moveHandler && !fighter.moveHandler->isGrounded()) {
        Trail(true);
        PlayAnimation(Anim::FALL);
        _velocity.x = fighter.isFacingRight ? -kThrowSpeed : kThrowSpeed;
        return;
    }
    LieDown();
}

void PlayerDeadState::ExcuseState() {
    if (_landed) return;
    FighterMoveController2D* mover = owner().moveHandler;
    // Ground is tested before moving, so the step that touches down is completed first and LieDown
    // follows on the next call.
    if (!mover || mover->isGrounded()) {
        Trail(false);
        LieDown();
        return;
    }
    const float step = dt();
    _velocity.y -= gravity * step;
    // The throw slows to a stop; it never turns round.
    const float slow = friction * step;
    // Stopping at 0 keeps the last step from reversing the throw: 3 left and a slow-down of 5
    // gives 0, not -2. At the default values the 500 units/s are used up after about 1.67 s.
    _velocity.x = _velocity.x > 0 ? std::max(0.0f, _velocity.x - slow) : std::min(0.0f, _velocity.x + slow);
    mover->move(_velocity * step);
    _velocity = mover->velocity;  // what the stage let through
}

void PlayerDeadState::LieDown() {
    FighterControl& fighter = owner();
    _landed = true;
    PlayAnimation(Anim::DEAD);
    if (fighter.effectSpam) fighter.effectSpam->SpawnGroundSmashFX();
    fighter.UpdateFacingEnemy();
    PlaySound(SoundIndex::GROUND_SMASH);
    if (fighter.battleHud) fighter.battleHud->startShowDeadOne = true;
}

void PlayerDeadState::Trail(bool on) const {
    if (owner().SkeletonGhostFX) owner().SkeletonGhostFX->SetOn(on);
}
