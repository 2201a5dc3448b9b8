/*
 * Entering records the match result once and picks the first animation; ExcuseState then lowers an
 * airborne winner under gravity until the mover reports ground, and switches to the pose.
 */
#include "fighter/states/PlayerWinState.h"

#include "fighter/FighterControl.h"
#include "fighter/IBattleEvents.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}

PlayerWinState::PlayerWinState(FighterControl* parent) : PlayerState(parent, StateID::NullStateID) {}

void PlayerWinState::EnterState() {
    FighterControl& fighter = owner();
    RecordResult();
    fighter.StopFacingEnemy();
    _velocity = {};
    // With no move handler the fighter counts as landed, which is what keeps ExcuseState from
    // dereferencing null.
    _landed = !fighter.moveHandler || fighter.moveHandler->isGrounded();
    PlayAnimation(_landed ? Anim::WIN : Anim::MOVE_DOWN);
}

void PlayerWinState::RecordResult() {
    if (!owner().matchEvents) return;
    // The second player winning is the first player's loss.
    const auto* player = dynamic_cast<const PlayerControl*>(&owner());
    if (player && player->opponentSide()) {
        owner().matchEvents->RecordLoss();
    } else {
        owner().matchEvents->RecordResult(true, owner().HP());
    }
}

void PlayerWinState::ExcuseState() {
    if (_landed) return;
    FighterMoveController2D* mover = owner().moveHandler;
    if (mover->isGrounded()) {
        _landed = true;
        PlayAnimation(Anim::WIN);
        return;
    }
    const float step = dt();
    // From rest with a 0.02 s step, y becomes -10 and the body moves 0.2 units down.
    _velocity.y -= gravity * step;
    mover->move(_velocity * step);
    _velocity = mover->velocity;
}
