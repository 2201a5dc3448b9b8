/*
 * Holds the guard for as long as blockHold is set: no timer ends it, and each frame's
 * CheckNextState polls the button. Hits come in through ReloadState, which ignores its parameter
 * and only turns the fighter.
 */
#include "fighter/states/PlayerBlockState.h"

#include "fighter/FighterControl.h"
#include "fighter/player/InputManager.h"

PlayerBlockState::PlayerBlockState(FighterControl* parent) : PlayerState(parent, StateID::BlockStateID) {}

void PlayerBlockState::EnterState() {
    PlaySound(SoundIndex::JUMP);
    PlayAnimation(AnimationIndex::eAnimationIndex::BLOCK);
}

void PlayerBlockState::ReloadState(ReloadStateParam* /*reloadData*/) {
    owner().ForceFacingEnemy();
}

void PlayerBlockState::CheckNextState() {
    if (!input().blockHold) SwitchTo(owner().idleState.get());
}
