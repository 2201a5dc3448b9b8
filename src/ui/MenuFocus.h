#pragma once
// Keyboard and gamepad control of the menus and dialogs: a visible focus (a bright outline on a
// button or a drop-down list) moves through the buttons and lists of whatever is on top (the top
// dialog, else the top popup menu, else the top menu) and presses them (a list takes its next
// option); Escape or B goes back (closes the top dialog, else the menu's OnBack). What lies under
// the top dialog takes none of these keys.
//
//   arrows, d-pad, left stick   move towards the nearest button in that direction
//   Tab / Shift+Tab             next / previous button in order (a menu's focusOrder, else the template's)
//   Enter, Space, A             press the focused button
//   Escape, B                   back
//
// One instance runs for the game; the menu stack and the dialog manager make it.
#include <vector>

#include "framework/SingletonMono.h"
#include "platform/core/Math.h"

namespace bx {
class Button;
class Dropdown;
class GameObject;
class Image;
class Widget;
}  // namespace bx

class MenuFocus : public Orvelkit::SingletonMono<MenuFocus> {
public:
    enum class Command { Up, Down, Left, Right, Next, Previous, Press, Back };

    static constexpr float kStickThreshold = 0.5f;
    static constexpr float kOutlineWidth = 4;
    static constexpr bx::Color kOutlineColor{1.0f, 0.93f, 0.35f, 1};

    // Does what a key would (tests, scripted menus).
    void Run(Command command);
    // While a screen reads a key or button for itself (the controls being changed), the focus
    // takes none. Lifting it counts from the next frame: the key that ended the wait (Escape
    // cancelling it) is not taken as a menu key as well.
    void SetSuspended(bool suspended) {
        if (suspended)
            suspended_ = true, releasing_ = false;
        else if (suspended_)
            releasing_ = true;
    }
    bool suspended() const { return suspended_; }
    // The button holding the focus, or null (none, or a list holds it).
    bx::Button* focused() const;
    // The button or list holding the focus, or null.
    bx::Widget* focusedWidget() const { return focused_; }
    // The object whose buttons take the keys: the top dialog, popup or menu (null: none).
    static bx::GameObject* Scope();

protected:
    void Awake() override;
    // After every Update: a key that another component also reads (Escape resuming a paused
    // fight) sees the screen as it was when the frame began.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<bx::Widget*> Buttons(bx::GameObject& scope) const;
    void Focus(bx::Widget* widget);
    void Move(Command command, const std::vector<bx::Widget*>& buttons);
    void Back();
    bool Valid(bx::Widget* widget) const;

    bx::GameObject* scope_ = nullptr;
    bx::Widget* focused_ = nullptr;
    bx::Image* lit_ = nullptr;         // the image wearing the focus outline, and what it had before
    bx::Dropdown* litList_ = nullptr;  // or the list wearing it
    float savedWidth_ = 0;
    bx::Color savedColor_;
    bool suspended_ = false;
    bool releasing_ = false;
    bool adCovered_ = false;       // an ad covered the screen last frame (its closing key is not the menu's)
    int stickX_ = 0, stickY_ = 0;  // the stick's last direction, so one push moves once
};
