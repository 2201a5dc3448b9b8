/*
 * Turns one reading of the controls into the snapshot fields, overwriting all of them on each call
 * so nothing lingers from the frame before.
 */
#include "fighter/player/InputManager.h"

#include <cmath>

#include "platform/input/Input.h"

void InputManager::UpdateInput() {
    const bx::Input& input = input_ ? *input_ : bx::Input::Shared();
    const float x = input.Axis(bx::InputAxis::Horizontal);
    const float y = input.Axis(bx::InputAxis::Vertical);
    const float length = std::sqrt(x * x + y * y);
    // A unit vector: the stick sets the direction, the state its own speed.
    if (length >= kDeadLength && std::isfinite(length)) {
        // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8); a NaN or infinite length
        // takes the zero branch.
        moveX = x / length;
        moveY = y / length;
    } else {
        moveX = 0;
        moveY = 0;
    }
    attack = input.Pressed(bx::InputButton::ATK);
    charge = input.Held(bx::InputButton::CHARGE);
    blockPress = input.Pressed(bx::InputButton::BLOCK);
    blockHold = input.Held(bx::InputButton::BLOCK);
    ki = input.Pressed(bx::InputButton::KI);
    teleport = input.Pressed(bx::InputButton::TELEPORT);
    screenTab = input.Pressed(bx::InputButton::SCREEN_TAB);
}
