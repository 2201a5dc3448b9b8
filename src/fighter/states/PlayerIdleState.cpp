/*
 * Keeps the fighter turned to the opponent and picks the next action from the input snapshot. The
 * tests run in a fixed order and the first match returns, so guard held together with attack
 * guards.
 */
#include "fighter/states/PlayerIdleState.h"

#include "fighter/FighterControl.h"
#include "fighter/player/InputManager.h"

PlayerIdleState::PlayerIdleState(FighterControl* parent) : PlayerState(parent, StateID::IdleStateID) {}

void PlayerIdleState::EnterState() {
    PlayAnimation(AnimationIndex::eAnimationIndex::IDLE);
}

void PlayerIdleState::ExcuseState() {
    owner().UpdateFacingEnemy();
}

void PlayerIdleState::CheckNextState() {
    FighterControl& fighter = owner();
    const InputManager& in = input();
    if (in.blockHold) return SwitchTo(fighter.blockState.get());
    if (in.charge) return SwitchTo(fighter.chargeEnergyState.get());
    // A refused blast still uses up the frame's decision.
    if (in.ki) return SwitchIfAllowed(fighter.normalMoveState.get());
    if (in.attack) return SwitchTo(fighter.atkComboState[0].get());
    // The stick is read before teleport, so both together lead to moveState, which has its own
    // teleport test.
    if (in.moveX != 0 || in.moveY != 0) return SwitchTo(fighter.moveState.get());
    if (in.teleport) return SwitchIfAllowed(fighter.dashState.get());
}
