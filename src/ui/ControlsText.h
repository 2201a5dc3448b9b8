#pragma once
// The controls as the help screen words them, read from the bindings in use: the keyboard's
// layout (which the player may change) and the gamepad's mapping. Actions are the controls'
// names ("ATK", "KI", ...) and two of the screen's own: "MOVE" (the four directions) and "PAUSE".
#include <string>
#include <string_view>

namespace bx {
class KeyboardInput;
}

// "J", "Space / O", "Arrows / WASD"; "none" when nothing is bound; empty for an unknown action.
std::string KeyboardControlText(const bx::KeyboardInput& keyboard, std::string_view action);
// "A", "B / LB / LT", "Left stick / D-pad"; empty for an unknown action.
std::string GamepadControlText(std::string_view action);
// Whether the help screen knows the action.
bool IsHelpAction(std::string_view action);
