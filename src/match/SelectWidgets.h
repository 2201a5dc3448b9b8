#pragma once
// The small pieces the selection screens build themselves from (once, when a screen is created):
// a text, a rounded panel and a button with a label, anchored at the top centre of their parent;
// and the keys and gamepad buttons the screens answer.
#include <string>

#include "platform/core/Math.h"

namespace bx {
class Button;
class Input;
class GameObject;
class Image;
class TextWidget;
class World;
}  // namespace bx

namespace select_ui {

inline const bx::Color kGold{0.96f, 0.77f, 0.26f, 1};
inline const bx::Color kCyan{0.61f, 0.94f, 1, 1};
inline const bx::Color kSelected{0.98f, 0.62f, 0.16f, 1};
inline const bx::Color kNormal{0.16f, 0.2f, 0.42f, 1};

bx::TextWidget* Text(bx::World& world, bx::GameObject* parent, const char* name, const std::string& text,
                     bx::Vec2 position, bx::Vec2 size, float fontSize, bx::Color color);
bx::Image* Panel(bx::World& world, bx::GameObject* parent, const char* name, bx::Vec2 position, bx::Vec2 size,
                 bx::Color top, bx::Color bottom, float corner = 16);
// A button whose label is the child "LABEL".
bx::Button* Button(bx::World& world, bx::GameObject* parent, const std::string& name,
                   const std::string& label, bx::Vec2 position, bx::Vec2 size, float fontSize = 28);
void Tint(bx::Button* button, bx::Color color);
// The first letters of a name's first two words ("Big Red Fox" -> "BR"), shown where a fighter's
// picture is not.
std::string Initials(const std::string& name);

// This frame's navigation, from the keyboard (arrows, WASD, Enter, Space, Escape, Backspace) and
// the gamepad (d-pad, A, B).
struct Nav {
    int dx = 0, dy = 0;
    bool confirm = false, back = false;
};
Nav ReadNav();
// One player's navigation when two share the machine, from that player's own controls: their
// direction keys or pad's d-pad move, attack or the screen tap chooses, guard goes back.
Nav ReadNav(const bx::Input& player);

}  // namespace select_ui
