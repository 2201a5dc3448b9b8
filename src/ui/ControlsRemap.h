#pragma once
// Changing the controls: a key in a slot of an action, or a gamepad button for a control. A key
// or button another action already uses is swapped (that action takes the one given up); keys
// and buttons the menus and the pause need (Escape, Enter, Tab, F11; Start, the d-pad) are
// refused. Every change is saved to the preferences at once and used by the controls at once.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string>

#include "platform/input/InputTypes.h"
#include "platform/input/KeyboardInput.h"

namespace bx {
class Input;
class Preferences;
}  // namespace bx

class ControlsRemap {
public:
    enum class Outcome { Bound, Swapped, Refused };
    struct Result {
        Outcome outcome = Outcome::Refused;
        std::string message;  // what the screen tells the player
    };

    // The game's controls and preferences when null.
    explicit ControlsRemap(bx::Input* input = nullptr, bx::Preferences* preferences = nullptr);

    static bool KeyReserved(SDL_Scancode key);
    // Two players on one keyboard: the other player's half, whose keys this one may not take.
    const bx::KeyboardInput* otherHalf = nullptr;
    Result BindKey(bx::KeyAction action, size_t slot, SDL_Scancode key);
    Result BindButton(bx::InputButton control, SDL_GameControllerButton button);
    // Both layouts back to the defaults, saved.
    void ResetToDefaults();

private:
    bool Save();
    bx::Input& input_;
    bx::Preferences& preferences_;
};
