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

void ApplyDevices(const PlayerDevices& devices, Input& input, const Preferences* preferences) {
    input.keyboardEnabled = devices.keyboard;
    if (devices.keyboard) input.UseKeyboardHalf(devices.half, preferences);
    input.gamepads().reads = devices.pad;
}

}  // namespace bx
