/*
 * Words the current bindings for display, one action name at a time. The keyboard and gamepad
 * functions sort names the same way as IsHelpAction: "MOVE", "PAUSE", or a control found by
 * FindInputButton. Keys come from the layout passed in, whereas buttons are read from the shared
 * Input.
 */
#include "ui/ControlsText.h"

#include <SDL_keyboard.h>

#include "platform/input/GamepadInput.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardInput.h"
#include "services/LanguageManager.h"
#include "ui/PauseControls.h"

namespace {

std::string KeyName(SDL_Scancode key) {
    const char* name = SDL_GetScancodeName(key);
    return name && *name ? name : "?";
}

// Skipping empty parts keeps stray separators out: "" then "Arrows" gives "Arrows", and adding
// "WASD" gives "Arrows / WASD".
void Join(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += " / ";
    text += part;
}

// One slot of the four directions: "Arrows", "WASD", or the four names.
std::string MoveSlot(const bx::KeyboardInput& keyboard, size_t slot) {
    using bx::KeyAction;
    // This order makes W, A, S and D read as "WASD". The arrows below must keep the same order, as
    // they are compared by index.
    const KeyAction order[] = {KeyAction::Up, KeyAction::Left, KeyAction::Down, KeyAction::Right};
    const SDL_Scancode arrows[] = {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT};
    bool isArrows = true, letters = true, any = false;
    std::string joined, spaced;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_Scancode key = keyboard.Key(order[i], slot);
        if (key == SDL_SCANCODE_UNKNOWN) {
            // A gap rules out both short forms: with Left unbound, the rest is listed as "W S D".
            isArrows = letters = false;
            continue;
        }
        any = true;
        const std::string name = KeyName(key);
        isArrows = isArrows && key == arrows[i];
        // Any one-character name counts, digits included. Longer names would run together, so a
        // single one of them switches the slot to the spaced form.
        letters = letters && name.size() == 1;
        joined += name;
        if (!spaced.empty()) spaced += ' ';
        spaced += name;
    }
    if (!any) return {};
    if (isArrows) return Text("CONTROLS_ARROWS");
    return letters ? joined : spaced;
}

}  // namespace

bool IsHelpAction(std::string_view action) {
    return action == "MOVE" || action == "PAUSE" || bx::FindInputButton(action).has_value();
}

std::string KeyboardControlText(const bx::KeyboardInput& keyboard, std::string_view action) {
    std::string text;
    if (action == "MOVE") {
        for (size_t slot = 0; slot < bx::kKeysPerAction; ++slot) Join(text, MoveSlot(keyboard, slot));
    } else if (action == "PAUSE") {
        text = KeyName(kPauseKey);
    } else if (bx::FindInputButton(action)) {
        bx::KeyAction keyAction = bx::KeyAction::ATK;
        // Controls and key actions are separate enums, so the key action is found by its name.
        for (size_t i = 0; i < bx::kKeyActionCount; ++i)
            if (bx::KeyActionName(static_cast<bx::KeyAction>(i)) == action)
                keyAction = static_cast<bx::KeyAction>(i);
        for (size_t slot = 0; slot < bx::kKeysPerAction; ++slot) {
            const SDL_Scancode key = keyboard.Key(keyAction, slot);
            if (key != SDL_SCANCODE_UNKNOWN) Join(text, KeyName(key));
        }
    } else {
        return {};
    }
    // Only known actions get here; an unknown one has already returned an empty string, which
    // keeps it distinct from "nothing bound".
    return text.empty() ? Text("CONTROLS_NONE") : text;
}

std::string GamepadControlText(std::string_view action) {
    if (action == "MOVE") return Text("CONTROLS_PAD_MOVE");  // the pad's fixed move controls, worded
    if (action == "PAUSE") return bx::GamepadInput::ButtonLabel(kPausePadButton);
    if (auto button = bx::FindInputButton(action)) {
        std::string text = bx::Input::Shared().gamepads().Describe(*button);
        return text.empty() ? Text("CONTROLS_NONE") : text;
    }
    return {};
}
