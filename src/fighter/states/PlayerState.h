#pragma once
// Base of the player fighter's states: the owning PlayerControl, its input snapshot and the
// frame time, and the small steps every state repeats (play, sound, switch).
#include "fighter/animation/AnimationIndex.h"
#include "fighter/states/BasicState.h"
#include "skills/hit/SoundIndex.h"

class PlayerControl;
class InputManager;
class CameraControl;

class PlayerState : public BasicState {
protected:
    PlayerState(PlayerControl* parent, StateID id);

    PlayerControl& owner() const;
    const InputManager& input() const;
    // Seconds of this frame (scaled game time).
    float dt() const;

    // The fighter's animation driver plays index (nothing without one).
    void PlayAnimation(AnimationIndex::eAnimationIndex index) const;
    void PlaySound(SoundIndex sound) const;
    // The battle camera, when the scene has one (the match makes it; tests and sandbox pieces may not).
    CameraControl* camera() const;

    // Switches to next through the owner (exit, enter, report). A state the fighter does not have
    // yet (null, or the NullState stand-in the factory makes for a kind nobody registered) is not
    // entered: the fighter stays where it is rather than freezing in a state without behaviour.
    void SwitchTo(BasicState* next) const;
    // The same when next->CanEnterState() allows it; otherwise the fighter stays.
    void SwitchIfAllowed(BasicState* next) const;
    // Whether next is a real state of the fighter (see SwitchTo).
    static bool IsPlayable(const BasicState* next);
};
