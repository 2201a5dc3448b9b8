/*
 * Applies single changes to the key and button layouts of one Input and saves them. BindKey and
 * BindButton work alike: refuse first, then return early if nothing would change, then bind,
 * handing the replaced key or button to whoever held the new one. Refusals and early returns
 * neither touch nor save the layout. A failed save is only logged, so the new binding stays in use
 * and the result still reports success.
 */
#include "ui/ControlsRemap.h"

#include <SDL_keyboard.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace {
std::string KeyName(SDL_Scancode key) {
    const char* name = SDL_GetScancodeName(key);
    return name && *name ? name : "key " + std::to_string(static_cast<int>(key));
}
std::string PadName(SDL_GameControllerButton button) {
    return bx::GamepadInput::ButtonLabel(button);
}
}  // namespace

ControlsRemap::ControlsRemap(bx::Input* input, bx::Preferences* preferences)
    : input_(input ? *input : bx::Input::Shared()),
      preferences_(preferences ? *preferences : bx::Preferences::Shared()) {}

// UNKNOWN and codes outside SDL's range count as reserved too, so BindKey can't be used to empty a
// slot.
bool ControlsRemap::KeyReserved(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_TAB:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_UNKNOWN:
            return true;
        default:
            return key < 0 || key >= SDL_NUM_SCANCODES;
    }
}

bool ControlsRemap::Save() {
    // Both layouts go into one preferences file: one save is enough, but each writes its entry.
    const bool keys = input_.keyboard().SaveLayout(preferences_);
    // Both results are taken before they are tested, so a failed keyboard save doesn't skip the
    // gamepad's.
    const bool pad = input_.gamepads().SaveLayout(preferences_);
    if (!keys || !pad) bx::log::Get("input").error("controls: the new layout could not be saved");
    return keys && pad;
}

ControlsRemap::Result ControlsRemap::BindKey(bx::KeyAction action, size_t slot, SDL_Scancode key) {
    if (KeyReserved(key) || slot >= bx::kKeysPerAction)
        return {Outcome::Refused, KeyName(key) + " is kept for the menus"};
    // A key of the other half is refused, not swapped, because only this Input's layout is changed
    // here.
    if (otherHalf && otherHalf->Uses(key))
        return {Outcome::Refused, KeyName(key) + " belongs to the other player's half"};
    bx::KeyboardInput& keyboard = input_.keyboard();
    const SDL_Scancode old = keyboard.Key(action, slot);
    if (old == key) return {Outcome::Bound, KeyName(key) + " already does that"};
    // Who has the key now.
    for (size_t a = 0; a < bx::kKeyActionCount; ++a)
        for (size_t s = 0; s < bx::kKeysPerAction; ++s) {
            auto other = static_cast<bx::KeyAction>(a);
            // If Left has A and Up has W, giving W to Left binds W there and A to Up. The holder
            // may also be the other slot of the same action, in which case its two keys trade
            // places.
            if (keyboard.Key(other, s) != key || (other == action && s == slot)) continue;
            keyboard.Bind(action, slot, key);  // takes the key from the other slot
            // If the slot was empty there is nothing to hand over, and the other slot just loses
            // its key.
            if (old != SDL_SCANCODE_UNKNOWN) keyboard.Bind(other, s, old);
            Save();
            return {Outcome::Swapped,
                    KeyName(key) + " swapped with " + std::string(bx::KeyActionName(other)) +
                        (old != SDL_SCANCODE_UNKNOWN ? ", which takes " + KeyName(old) : "")};
        }
    keyboard.Bind(action, slot, key);
    Save();
    return {Outcome::Bound, KeyName(key) + " now does " + std::string(bx::KeyActionName(action))};
}

ControlsRemap::Result ControlsRemap::BindButton(bx::InputButton control, SDL_GameControllerButton button) {
    bx::GamepadInput& pads = input_.gamepads();
    if (!bx::GamepadInput::Remappable(button))
        return {Outcome::Refused, PadName(button) + " is kept for the menus"};
    const int want = static_cast<int>(control);
    const int had = pads.Mapped(button);
    if (had == want) return {Outcome::Bound, PadName(button) + " already does that"};
    // Read before binding, since afterwards the first button found could be the new one. Any
    // further buttons of this control keep their mapping.
    const SDL_GameControllerButton old = pads.FirstButton(control);
    pads.BindButton(button, want);
    if (old != SDL_CONTROLLER_BUTTON_INVALID) pads.BindButton(old, had);  // the other control, or none
    Save();
    if (had != bx::GamepadInput::kUnmapped) {
        std::string other(bx::InputButtonName(static_cast<bx::InputButton>(had)));
        return {Outcome::Swapped,
                PadName(button) + " swapped with " + other +
                    (old != SDL_CONTROLLER_BUTTON_INVALID ? ", which takes " + PadName(old) : "")};
    }
    return {Outcome::Bound, PadName(button) + " now does " + std::string(bx::InputButtonName(control))};
}

// Resets the gamepad mapping of this Input along with its keys, whichever of them the player had
// changed.
void ControlsRemap::ResetToDefaults() {
    input_.keyboard().ResetToDefaults();
    input_.gamepads().ResetToDefaults();
    Save();
}
