#pragma once
// Who plays on what when two players share one machine: with two gamepads each player has one;
// with one, the first player keeps the keyboard and the second takes the pad; with none, the
// keyboard is split in halves (the first player on the left one, the second on the arrows and the
// number pad). Extra pads beyond two belong to nobody.
#include <SDL_joystick.h>

#include <array>
#include <span>

#include "platform/input/KeyboardInput.h"

namespace bx {

class Input;

struct PlayerDevices {
    bool keyboard = false;                    // reads the keyboard at all
    KeyboardHalf half = KeyboardHalf::Whole;  // which part of it
    SDL_JoystickID pad = -2;                  // GamepadInput::kNoPad: none

    bool operator==(const PlayerDevices&) const = default;
};

using TwoPlayerDevices = std::array<PlayerDevices, 2>;

// pads: the pads plugged in, oldest first.
TwoPlayerDevices AssignDevices(std::span<const SDL_JoystickID> pads);

// A pad plugged in while playing goes to side (0 or 1); that player leaves the keyboard, and the
// other one, if it had no pad, takes the whole keyboard.
TwoPlayerDevices GivePad(TwoPlayerDevices devices, int side, SDL_JoystickID pad);
// A pad unplugged: its player goes to the keyboard, shared in halves when the other player is on
// it too. Devices that did not have the pad stay as they are.
TwoPlayerDevices DropPad(TwoPlayerDevices devices, SDL_JoystickID pad);

class Preferences;

// Points a player's controls at their devices; a new keyboard half brings its stored layout (the
// shared preferences when null).
void ApplyDevices(const PlayerDevices& devices, Input& input, const Preferences* preferences = nullptr);

}  // namespace bx
