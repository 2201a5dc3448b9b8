/*
 * Gives the states short access to their owner and sends their switches through a playability test
 * before ChangeState.
 */
#include "fighter/states/PlayerState.h"

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/player/PlayerControl.h"
#include "platform/core/World.h"
#include "skills/camera/CameraControl.h"

namespace {
// One shared, constant snapshot, so controls_ is never null and input() needs no check.
const InputManager kNothingPressed;

const InputManager* ControlsOf(FighterControl* fighter) {
    // Resolved once, at construction: a state built before the PlayerControl part of its parent
    // exists would read nothing pressed for good.
    auto* player = dynamic_cast<PlayerControl*>(fighter);
    return player ? &player->inputCtr : &kNothingPressed;
}
}  // namespace

PlayerState::PlayerState(FighterControl* parent, StateID id)
    : BasicState(parent, id), controls_(ControlsOf(parent)) {}

FighterControl& PlayerState::owner() const {
    return *static_cast<FighterControl*>(_parent);
}

float PlayerState::dt() const {
    return owner().world().time().deltaTime;
}

void PlayerState::PlayAnimation(AnimationIndex::eAnimationIndex index) const {
    if (owner().animator) owner().animator->Play(index, "");
}

void PlayerState::PlaySound(SoundIndex sound) const {
    owner().PlaySound(sound);
}

CameraControl* PlayerState::camera() const {
    return owner().world().FindComponent<CameraControl>();
}

bool PlayerState::IsPlayable(const BasicState* next) {
    return FighterControl::IsPlayable(next);
}

void PlayerState::SwitchTo(BasicState* next) const {
    if (IsPlayable(next)) owner().ChangeState(next);
}

void PlayerState::SwitchIfAllowed(BasicState* next) const {
    // IsPlayable has to come first, because next may be null and CanEnterState is called through
    // it.
    if (IsPlayable(next) && next->CanEnterState()) owner().ChangeState(next);
}
