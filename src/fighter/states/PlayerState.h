#pragma once
// Base of the fighters' states: the owning fighter, the player's input snapshot and the frame
// time, and the small steps every state repeats (play, sound, switch). The states are written once
// for both fighters: the player's fighter runs them as they are, the computer's fighter runs twins
// (src/opponent) that override the steps where a state reads the controls, to ask the AI instead.
#include "fighter/animation/AnimationIndex.h"
#include "fighter/states/BasicState.h"
#include "skills/hit/SoundIndex.h"

class FighterControl;
class InputManager;
class CameraControl;

class PlayerState : public BasicState {
protected:
    PlayerState(FighterControl* parent, StateID id);

    FighterControl& owner() const;
    // The player's controls this frame; a fighter without controls (the computer's) reads as
    // nothing pressed, though its twins never ask.
    const InputManager& input() const { return *controls_; }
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

private:
    const InputManager* controls_;
};
