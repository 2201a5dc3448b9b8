#pragma once
// A match of two players on one machine: the first player's fighter on the player's side and the
// second player's on the opponent's, each reading its own controls (TwoPlayerControls); a gamepad
// plugged in or out while they fight pauses the match and asks whom it belongs to.
#include <SDL_joystick.h>

#include "platform/core/Component.h"

class InGameManager;

// Before the battle's first frame: the two fighters' factories and the pad watch.
void SetUpTwoPlayerMatch(InGameManager& match);

class TwoPlayerPadWatch : public bx::Component {
public:
    // What the watch is doing: nothing, or a question on screen with the fight held.
    bool asking() const { return asking_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Hold();
    void Resume();
    void AskOwner(SDL_JoystickID pad);
    void TellUnplugged(SDL_JoystickID pad);
    bool asking_ = false;
};
