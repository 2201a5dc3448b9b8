/*
 * Creates the text, panel and button objects of the selection screens and condenses a frame's
 * input into a Nav. Button is a Panel with a Button component and a Text child, so a change to
 * either builder also changes buttons. Tint recolours a finished button with the same shading it
 * was built with. The two ReadNav overloads fill the same struct, one from fixed keys on the
 * shared input, the other from one player's own bindings, so a screen can handle both results
 * alike.
 */
#include "match/SelectWidgets.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"

namespace select_ui {

namespace {
// Scales the colour to 55% and keeps its alpha: kNormal's blue of 0.42 becomes 0.231. Button and
// Tint both use it for the lower end of the gradient, so a recoloured button keeps its shading.
bx::Color Darker(bx::Color c) {
    return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
}
}  // namespace

bx::TextWidget* Text(bx::World& world, bx::GameObject* parent, const char* name, const std::string& text,
                     bx::Vec2 position, bx::Vec2 size, float fontSize, bx::Color color) {
    bx::GameObject* o = world.CreateObject(name, parent);
    // Anchor and pivot are both the top centre, so x = 0 is centred in the parent, a negative x
    // lies left of the middle and y counts down from the parent's top edge.
    o->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, position, size, {0.5f, 0});
    auto* t = o->AddComponent<bx::TextWidget>();
    bx::TextStyle style;
    style.size = fontSize;
    style.bold = true;
    style.color = color;
    style.outline = 2;
    style.outlineColor = bx::Color{0, 0, 0, 0.75f};
    style.align = bx::TextAlign::Center;
    style.valign = bx::TextVAlign::Middle;
    t->SetStyle(style);
    t->SetText(text);
    return t;
}

bx::Image* Panel(bx::World& world, bx::GameObject* parent, const char* name, bx::Vec2 position, bx::Vec2 size,
                 bx::Color top, bx::Color bottom, float corner) {
    bx::GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, position, size, {0.5f, 0});
    auto* look = o->AddComponent<bx::Image>();
    look->color = top;
    look->colorBottom = bottom;
    look->gradient = true;
    look->cornerRadius = corner;
    look->outlineWidth = 2;
    look->outlineColor = bx::Color{0, 0, 0, 0.6f};
    return look;
}

bx::Button* Button(bx::World& world, bx::GameObject* parent, const std::string& name,
                   const std::string& label, bx::Vec2 position, bx::Vec2 size, float fontSize) {
    bx::Image* look = Panel(world, parent, name.c_str(), position, size, kNormal, Darker(kNormal), 12);
    auto* button = look->gameObject().AddComponent<bx::Button>();
    button->clickSound.clear();  // each handler plays its own
    // Screens find this child by the name "LABEL" to change or read the text, so the name must
    // stay.
    bx::TextWidget* t =
        Text(world, &look->gameObject(), "LABEL", label, {0, 0}, size, fontSize, bx::Color::White());
    // Text has anchored the label at the top centre; stretching replaces that, so the label covers
    // the button's whole area and its text sits in the middle.
    t->gameObject().GetComponent<bx::RectTransform>()->SetStretch();
    return button;
}

// A null button or one without an Image is left alone, so callers can pass a lookup's result
// directly. Both gradient ends are set, as changing the top alone would leave the old colour
// below.
void Tint(bx::Button* button, bx::Color color) {
    if (!button) return;
    if (auto* look = button->gameObject().GetComponent<bx::Image>()) {
        look->color = color;
        look->colorBottom = Darker(color);
    }
}

// A letter is taken when it follows a space or opens the name, until there are two. Repeated
// spaces do no harm: "Al  Bo" gives "AB". One word gives one letter and an empty name gives an
// empty string.
std::string Initials(const std::string& name) {
    std::string out;
    bool start = true;
    for (char c : name) {
        if (start && c != ' ' && out.size() < 2) out += c;
        start = c == ' ';
    }
    return out;
}

Nav ReadNav() {
    const bx::Input& in = bx::Input::Shared();
    const auto key = [&](int k) { return in.KeyPressed(k); };
    const auto pad = [&](int b) { return in.PadButtonPressed(b); };
    Nav nav;
    // Directions are added up, so left and right pressed in the same frame cancel to 0. Keyboard
    // and d-pad together still count as one step, because they share one condition.
    if (key(SDL_SCANCODE_LEFT) || key(SDL_SCANCODE_A) || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) nav.dx -= 1;
    if (key(SDL_SCANCODE_RIGHT) || key(SDL_SCANCODE_D) || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) nav.dx += 1;
    if (key(SDL_SCANCODE_UP) || key(SDL_SCANCODE_W) || pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) nav.dy -= 1;
    if (key(SDL_SCANCODE_DOWN) || key(SDL_SCANCODE_S) || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) nav.dy += 1;
    nav.confirm = key(SDL_SCANCODE_RETURN) || key(SDL_SCANCODE_SPACE) || pad(SDL_CONTROLLER_BUTTON_A);
    nav.back = key(SDL_SCANCODE_ESCAPE) || key(SDL_SCANCODE_BACKSPACE) || pad(SDL_CONTROLLER_BUTTON_B);
    return nav;
}

Nav ReadNav(const bx::Input& in) {
    // An action can have several keys; a press in any of its slots is enough.
    const auto key = [&](bx::KeyAction action) {
        for (size_t slot = 0; slot < bx::kKeysPerAction; ++slot)
            if (in.KeyPressed(in.keyboard().Key(action, slot))) return true;
        return false;
    };
    const auto pad = [&](int b) { return in.PadButtonPressed(b); };
    Nav nav;
    if (key(bx::KeyAction::Left) || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) nav.dx -= 1;
    if (key(bx::KeyAction::Right) || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) nav.dx += 1;
    if (key(bx::KeyAction::Up) || pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) nav.dy -= 1;
    if (key(bx::KeyAction::Down) || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) nav.dy += 1;
    // Confirm and back go through the player's logical buttons and not fixed scancodes, unlike the
    // shared overload.
    nav.confirm = in.Pressed(bx::InputButton::ATK) || in.Pressed(bx::InputButton::SCREEN_TAB);
    nav.back = in.Pressed(bx::InputButton::BLOCK);
    return nav;
}

}  // namespace select_ui
