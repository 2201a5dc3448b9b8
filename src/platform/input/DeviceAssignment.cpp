/*
 * Decides which of two players reads the keyboard and which gamepad each reads, as plain values
 * that change nothing until ApplyDevices writes one player's share into an Input. AssignDevices
 * makes the starting split; GivePad and DropPad take the current one by value and return it
 * adjusted for a pad coming or going.
 */
#include "platform/input/DeviceAssignment.h"

#include "platform/input/GamepadInput.h"
#include "platform/input/Input.h"

namespace bx {

TwoPlayerDevices AssignDevices(std::span<const SDL_JoystickID> pads) {
    TwoPlayerDevices out{};
    if (pads.size() >= 2) {
        out[0].pad = pads[0];
        out[1].pad = pads[1];
    } else if (pads.size() == 1) {
        out[0].keyboard = true;
        out[0].half = KeyboardHalf::Whole;
        out[1].pad = pads[0];
    } else {
        out[0].keyboard = true;
        out[0].half = KeyboardHalf::Left;
        out[1].keyboard = true;
        out[1].half = KeyboardHalf::Right;
    }
    return out;
}

namespace {
// Who is on the keyboard decides its split: one player has all of it, two share it in halves.
void SplitKeyboard(TwoPlayerDevices& d) {
    if (d[0].keyboard && d[1].keyboard) {
        d[0].half = KeyboardHalf::Left;
        d[1].half = KeyboardHalf::Right;
    } else {
        for (PlayerDevices& p : d)
            if (p.keyboard) p.half = KeyboardHalf::Whole;
    }
}
}  // namespace

TwoPlayerDevices GivePad(TwoPlayerDevices d, int side, SDL_JoystickID pad) {
    if (side < 0 || side > 1) return d;
    PlayerDevices& mine = d[static_cast<size_t>(side)];
    PlayerDevices& other = d[static_cast<size_t>(1 - side)];
    // A pad has one owner, so it is taken from the other player first; the check below then finds
    // them without a pad and puts them on the keyboard.
    if (other.pad == pad) other.pad = GamepadInput::kNoPad;
    mine.pad = pad;
    mine.keyboard = false;
    mine.half = KeyboardHalf::Whole;
    if (other.pad == GamepadInput::kNoPad) other.keyboard = true;
    // Example: from two halves, giving side 1 a pad leaves side 0 the whole keyboard.
    SplitKeyboard(d);
    return d;
}

TwoPlayerDevices DropPad(TwoPlayerDevices d, SDL_JoystickID pad) {
    for (PlayerDevices& p : d) {
        if (p.pad != pad) continue;
        p.pad = GamepadInput::kNoPad;
        p.keyboard = true;
    }
    SplitKeyboard(d);
    return d;
}

void ApplyDevices(const PlayerDevices& devices, Input& input, const Preferences* preferences) {
    input.keyboardEnabled = devices.keyboard;
    if (devices.keyboard) input.UseKeyboardHalf(devices.half, preferences);
    input.gamepads().reads = devices.pad;
}

}  // namespace bx
