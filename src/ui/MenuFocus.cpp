/*
 * Drives the menus from keyboard and gamepad by keeping one focused widget inside the dialog or
 * menu on top. Each LateUpdate first checks that the scope and the focus still hold, then turns
 * keys and stick pushes into commands for Run, which moves the focus, presses the widget or goes
 * back. The candidates are collected afresh each time, so widgets that appear, hide or stop taking
 * input are noticed without any registration. Focus is the one place that changes the outline, and
 * it restores the old look before lighting the next widget.
 */
#include "ui/MenuFocus.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "services/Kv_ADS.h"
#include "ui/BaseDialog.h"
#include "ui/BaseUIMenu.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"

namespace {

// A popup covers the menu layer, so it is asked for first.
BaseUIMenu* TopMenu() {
    if (!Orvelkit::CanvasManager::Live()) return nullptr;
    if (BaseUIMenu* popup = Orvelkit::CanvasManager::GetTopMenu(eUILayer::Popup)) return popup;
    return Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu);
}

BaseDialog* TopDialog() {
    return DialogManager::Exists() ? DialogManager::CurrentDialog() : nullptr;
}

// A button or a drop-down list that takes presses now, on `object`; else null.
bx::Widget* Pressable(const bx::GameObject& object) {
    bx::Widget* widget = object.GetComponent<bx::Button>();
    if (!widget) widget = object.GetComponent<bx::Dropdown>();
    return widget && widget->enabled() && widget->interactableInTree() ? widget : nullptr;
}

// Depth first, parent before children, which sets the order Next and Previous follow. An inactive
// object hides its whole subtree.
void Collect(bx::GameObject& object, std::vector<bx::Widget*>& out) {
    if (!object.activeSelf()) return;
    if (bx::Widget* widget = Pressable(object)) out.push_back(widget);
    for (bx::GameObject* child : object.children()) Collect(*child, out);
}

bx::Vec2 Centre(const bx::Widget* button) {
    const bx::UiRect& r = button->rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// An open dialog takes the scope from every menu, so the buttons beneath it cannot be reached.
bx::GameObject* MenuFocus::Scope() {
    if (BaseDialog* dialog = TopDialog()) return &dialog->gameObject();
    if (BaseUIMenu* menu = TopMenu()) return &menu->gameObject();
    return nullptr;
}

void MenuFocus::Awake() {
    // Lives as long as the menu stack does, across scene changes.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
}

void MenuFocus::OnDestroy() {
    Focus(nullptr);
}

// Null also when the focus is on a drop-down list.
bx::Button* MenuFocus::focused() const {
    return dynamic_cast<bx::Button*>(focused_);
}

// A menu's focusRoot wins over its focusOrder, and without either the whole scope is searched. An
// empty result from the first two is final: it does not fall back to the wider search.
std::vector<bx::Widget*> MenuFocus::Buttons(bx::GameObject& scope) const {
    std::vector<bx::Widget*> buttons;
    auto* menu = scope.GetComponent<BaseUIMenu>();
    if (menu && menu->focusRoot) {
        Collect(*menu->focusRoot, buttons);
        return buttons;
    }
    if (menu && !menu->focusOrder.empty()) {
        for (const std::string& path : menu->focusOrder) {
            bx::GameObject* child = scope.FindChild(path);
            bx::Widget* button = child ? Pressable(*child) : nullptr;
            // A path can lead to a child under an inactive parent, which Collect would never have
            // reached.
            if (button && child->activeInHierarchy()) buttons.push_back(button);
        }
        return buttons;
    }
    Collect(scope, buttons);
    return buttons;
}

// Asks whether the widget would still be collected now, so one that was hidden, disabled or moved
// out of the scope fails.
bool MenuFocus::Valid(bx::Widget* widget) const {
    if (!widget || !scope_) return false;
    for (bx::Widget* b : Buttons(*scope_))
        if (b == widget) return true;
    return false;
}

void MenuFocus::Focus(bx::Widget* button) {
    // Restoring comes before saving. Otherwise focusing the same widget again would save the
    // highlight as its own outline, and it would stay lit for good. At most one of lit_ and
    // litList_ is set, so they can share the saved width and colour.
    if (lit_) {
        lit_->outlineWidth = savedWidth_;
        lit_->outlineColor = savedColor_;
        lit_ = nullptr;
    }
    if (litList_) {
        litList_->outlineWidth = savedWidth_;
        litList_->outlineColor = savedColor_;
        litList_ = nullptr;
    }
    focused_ = button;
    if (!button) return;
    if (auto* list = dynamic_cast<bx::Dropdown*>(button)) {
        litList_ = list;
        savedWidth_ = list->outlineWidth;
        savedColor_ = list->outlineColor;
        list->outlineWidth = kOutlineWidth;
        list->outlineColor = kOutlineColor;
        return;
    }
    // A button without an Image takes the focus but shows no outline.
    if (auto* image = button->gameObject().GetComponent<bx::Image>()) {
        lit_ = image;
        savedWidth_ = image->outlineWidth;
        savedColor_ = image->outlineColor;
        image->outlineWidth = kOutlineWidth;
        image->outlineColor = kOutlineColor;
    }
}

void MenuFocus::Move(Command command, const std::vector<bx::Widget*>& buttons) {
    if (buttons.empty()) return;
    // The list size stands for "not found", which covers both no focus and a focus that has left
    // the list.
    size_t at = buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == focused_) at = i;
    if (at == buttons.size()) {  // nothing focused yet: the first key shows the focus
        Focus(buttons.front());
        return;
    }
    if (command == Command::Next || command == Command::Previous) {
        size_t n = buttons.size();
        // Wraps at both ends: with 3 buttons, Next from 2 gives 0 and Previous from 0 gives (0 + 3
        // - 1) % 3 = 2. Adding n first keeps the unsigned index from going below zero.
        Focus(buttons[command == Command::Next ? (at + 1) % n : (at + n - 1) % n]);
        return;
    }
    // The nearest button on that side, distance along the direction counting less than across it.
    bx::Vec2 from = Centre(focused_);
    bx::Vec2 dir{command == Command::Left    ? -1.f
                 : command == Command::Right ? 1.f
                                             : 0.f,
                 command == Command::Up     ? -1.f
                 : command == Command::Down ? 1.f
                                            : 0.f};  // y grows downwards
    bx::Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (bx::Widget* b : buttons) {
        if (b == focused_) continue;
        bx::Vec2 c = Centre(b);
        float along = (c.x - from.x) * dir.x + (c.y - from.y) * dir.y;
        // Drops buttons behind, level with or barely past the focused one.
        if (along <= 1) continue;
        float across = std::fabs((c.x - from.x) * dir.y - (c.y - from.y) * dir.x);
        // Going right from (100, 100), a button at (200, 100) scores 100 + 0 = 100, while one at
        // (150, 140) scores 50 + 2 * 40 = 130. The farther button wins because it is in line. On a
        // tie the earlier one in the list stays.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best) {  // nothing on that side: step through the order, so every button stays reachable
        size_t n = buttons.size();
        bool forward = command == Command::Down || command == Command::Right;
        best = buttons[forward ? (at + 1) % n : (at + n - 1) % n];
    }
    Focus(best);
}

void MenuFocus::Back() {
    // While a dialog is arriving or leaving, the press is used up here and does not reach the menu
    // below.
    if (BaseDialog* dialog = TopDialog()) {
        if (dialog->arrived() && !dialog->leaving()) dialog->OnBack();
        return;
    }
    if (BaseUIMenu* menu = TopMenu()) menu->OnBack();
}

void MenuFocus::Run(Command command) {
    // A menu that owns its navigation gets no commands from here, Back included, unless a dialog
    // lies over it.
    if (!TopDialog())
        if (BaseUIMenu* menu = TopMenu(); menu && menu->ownsNavigation) return;
    bx::GameObject* scope = Scope();
    // An earlier command in the same frame may have opened or closed something, so the scope is
    // checked again before this one acts.
    if (scope != scope_) {
        scope_ = scope;
        Focus(nullptr);
    }
    if (command == Command::Back) {
        Back();
        return;
    }
    if (!scope_) return;
    std::vector<bx::Widget*> buttons = Buttons(*scope_);
    if (command == Command::Press) {
        // With nothing valid focused, the first press only shows the focus and the second one
        // clicks.
        if (focused_ && Valid(focused_)) {
            if (auto* list = dynamic_cast<bx::Dropdown*>(focused_))
                list->ChooseNext();
            else
                static_cast<bx::Button*>(focused_)->Click();
        } else if (!buttons.empty()) {
            Focus(buttons.front());
        }
        return;
    }
    Move(command, buttons);
}

void MenuFocus::LateUpdate() {
    // What is on top changed (a dialog opened or closed, a menu pushed): the focus starts again.
    // This frame's keys are left alone: a screen that reads its own keys may have just used them
    // to change what is on top, and one Escape must not go back twice.
    bx::GameObject* scope = Scope();
    if (scope != scope_) {
        scope_ = scope;
        Focus(nullptr);
        return;
    }
    if (focused_ && !Valid(focused_)) {
        Focus(nullptr);
    }
    if (suspended_) {
        // The frame that ends the suspension still reads no keys, so the press that caused it is
        // not used again here.
        if (releasing_) suspended_ = releasing_ = false;
        return;
    }
    // Keys under an ad are the ad's, and so is the one that closed it this frame.
    const bool covered = Kv_ADS::Current() && Kv_ADS::Current()->AnyAdShowing();
    // adCovered_ holds last frame's state, which adds one skipped frame after the ad has gone.
    if (covered || adCovered_) {
        adCovered_ = covered;
        return;
    }
    const bx::Input& in = bx::Input::Shared();
    const bool shift = in.KeyHeld(SDL_SCANCODE_LSHIFT) || in.KeyHeld(SDL_SCANCODE_RSHIFT);
    bool moved = false;
    auto run = [&](bool pressed, Command command) {
        if (!pressed) return;
        // Relies on the moving commands coming no later than Previous in the enum, with Press and
        // Back after it.
        moved = moved || command <= Command::Previous;
        Run(command);
    };
    run(in.KeyPressed(SDL_SCANCODE_UP) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_DPAD_UP), Command::Up);
    run(in.KeyPressed(SDL_SCANCODE_DOWN) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
        Command::Down);
    run(in.KeyPressed(SDL_SCANCODE_LEFT) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
        Command::Left);
    run(in.KeyPressed(SDL_SCANCODE_RIGHT) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
        Command::Right);
    run(in.KeyPressed(SDL_SCANCODE_TAB), shift ? Command::Previous : Command::Next);

    // The stick (and keys bound to moving): one move per push past the threshold.
    int sx = in.Axis(bx::InputAxis::Horizontal) > kStickThreshold    ? 1
             : in.Axis(bx::InputAxis::Horizontal) < -kStickThreshold ? -1
                                                                     : 0;
    int sy = in.Axis(bx::InputAxis::Vertical) > kStickThreshold    ? 1
             : in.Axis(bx::InputAxis::Vertical) < -kStickThreshold ? -1
                                                                   : 0;
    if (!moved) {  // an arrow key that also moves the fighter moved the focus once already
        // Moves only when the direction changes to a non-zero one: 0 to 1 moves once, staying at 1
        // does nothing, and 1 to -1 moves the other way.
        if (sx != stickX_ && sx != 0) Run(sx > 0 ? Command::Right : Command::Left);
        // The vertical axis is positive upwards, unlike the screen's y.
        if (sy != stickY_ && sy != 0) Run(sy > 0 ? Command::Up : Command::Down);
    }
    // Stored even when an arrow key has moved the focus, or an axis still held would count as a
    // new push next frame.
    stickX_ = sx;
    stickY_ = sy;

    // Comes after the moves, so an arrow and Enter in the same frame press the newly focused
    // widget.
    run(in.KeyPressed(SDL_SCANCODE_RETURN) || in.KeyPressed(SDL_SCANCODE_KP_ENTER) ||
            in.KeyPressed(SDL_SCANCODE_SPACE) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_A),
        Command::Press);
    run(in.KeyPressed(SDL_SCANCODE_ESCAPE) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_B), Command::Back);
}
