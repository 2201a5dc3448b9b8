#include "fighter/states/PlayerState.h"

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/states/NullState.h"
#include "platform/core/World.h"
#include "skills/camera/CameraControl.h"

PlayerState::PlayerState(PlayerControl* parent, StateID id) : BasicState(parent, id) {}

PlayerControl& PlayerState::owner() const {
    return *static_cast<PlayerControl*>(_parent);
}

const InputManager& PlayerState::input() const {
    return owner().inputCtr;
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
    return next && !dynamic_cast<const NullState*>(next);
}

void PlayerState::SwitchTo(BasicState* next) const {
    if (IsPlayable(next)) owner().ChangeState(next);
}

void PlayerState::SwitchIfAllowed(BasicState* next) const {
    if (IsPlayable(next) && next->CanEnterState()) owner().ChangeState(next);
}
