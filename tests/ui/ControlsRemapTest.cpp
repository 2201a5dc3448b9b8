// Changing the controls: the new key or button is used by the controls and saved; one another
// action had is swapped; ones the menus need are refused.
#include <SDL_events.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextWidget.h"
#include "ui/CanvasManager.h"
#include "ui/ControlsMenu.h"
#include "ui/ControlsRemap.h"
#include "ui/MenuFocus.h"
#include "ui/UIFixture.h"

namespace ui_test {
namespace {

using bx::InputButton;
using bx::KeyAction;
using Outcome = ControlsRemap::Outcome;

// Most tests here drive the fixture's own input by hand, updating it themselves without stepping
// the world; those of the screen use the shared input instead, which the menus listen to.
class ControlsRemapTest : public UIFixture {
protected:
    bx::Input input;  // its own controls, on the shared preferences (fresh for every test)
    // A new object on each call, so nothing can be remembered between two bindings except in the
    // input itself and the preferences.
    ControlsRemap Remap() { return ControlsRemap(&input); }

    // Taps the key on the fixture's input and tells whether the control counted as pressed in the
    // update right after. The release gets an update of its own, so the next call starts from a
    // key that is up and sees a fresh press.
    bool KeyPresses(SDL_Scancode key, InputButton control) {
        input.keyboard().SetKey(key, true);
        input.Update();
        const bool pressed = input.Pressed(control);
        input.keyboard().SetKey(key, false);
        input.Update();
        return pressed;
    }
    // The same for a pad button, sent as events from the pad with instance id 2.
    bool PadPresses(SDL_GameControllerButton button, InputButton control) {
        input.HandleEvent(bx::test::PadButtonEvent(2, button, true));
        input.Update();
        const bool pressed = input.Pressed(control);
        input.HandleEvent(bx::test::PadButtonEvent(2, button, false));
        input.Update();
        return pressed;
    }
};

TEST_F(ControlsRemapTest, ANewKeyIsUsedAndSavedAndATakenOneIsSwapped) {
    ControlsRemap::Result r = Remap().BindKey(KeyAction::ATK, 0, SDL_SCANCODE_F);
    EXPECT_EQ(r.outcome, Outcome::Bound) << r.message;
    EXPECT_TRUE(KeyPresses(SDL_SCANCODE_F, InputButton::ATK));

    // Read from the layout rather than written out, so the test holds whatever the default block
    // key is.
    const SDL_Scancode blockKey = input.keyboard().Key(KeyAction::BLOCK, 0);
    r = Remap().BindKey(KeyAction::ATK, 0, blockKey);
    // Attack has F and block has blockKey; giving blockKey to attack hands F to block, so neither
    // action is left without a key.
    EXPECT_EQ(r.outcome, Outcome::Swapped) << r.message;
    EXPECT_NE(r.message.find("BLOCK"), std::string::npos) << r.message;
    EXPECT_EQ(input.keyboard().Key(KeyAction::BLOCK, 0), SDL_SCANCODE_F) << "block takes the key given up";
    EXPECT_TRUE(KeyPresses(blockKey, InputButton::ATK));
    EXPECT_TRUE(KeyPresses(SDL_SCANCODE_F, InputButton::BLOCK));

    for (SDL_Scancode reserved : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_TAB}) {
        r = Remap().BindKey(KeyAction::KI, 0, reserved);
        EXPECT_EQ(r.outcome, Outcome::Refused) << r.message;
    }

    // Saved: a fresh set of controls reading the preferences has the new layout.
    bx::Input again;
    // Nothing here calls a save: binding alone has to have written the layout, swapped key
    // included.
    EXPECT_EQ(again.keyboard().Key(KeyAction::ATK, 0), blockKey);
    EXPECT_EQ(again.keyboard().Key(KeyAction::BLOCK, 0), SDL_SCANCODE_F);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(ControlsRemapTest, ANewButtonIsUsedAndSavedAndATakenOneIsSwapped) {
    ControlsRemap::Result r = Remap().BindButton(InputButton::ATK, SDL_CONTROLLER_BUTTON_Y);
    // Attack was on A and teleport on Y, so the two trade places; the next three checks test both
    // sides and that A no longer attacks.
    EXPECT_EQ(r.outcome, Outcome::Swapped) << r.message;  // Y was teleport's
    EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_Y, InputButton::ATK));
    EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_A, InputButton::TELEPORT)) << "teleport took A";
    EXPECT_FALSE(PadPresses(SDL_CONTROLLER_BUTTON_A, InputButton::ATK));

    r = Remap().BindButton(InputButton::KI, SDL_CONTROLLER_BUTTON_LEFTSTICK);  // a free button
    // No action had the left stick's button, so nothing is handed back in return and X is left
    // with no action, which the saved layout must show too.
    EXPECT_EQ(r.outcome, Outcome::Bound) << r.message;
    EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_LEFTSTICK, InputButton::KI));
    EXPECT_FALSE(PadPresses(SDL_CONTROLLER_BUTTON_X, InputButton::KI)) << "ki moved off X";

    for (SDL_GameControllerButton reserved : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_UP})
        EXPECT_EQ(Remap().BindButton(InputButton::KI, reserved).outcome, Outcome::Refused);

    bx::Input again;
    EXPECT_EQ(again.gamepads().Mapped(SDL_CONTROLLER_BUTTON_Y), static_cast<int>(InputButton::ATK));
    EXPECT_EQ(again.gamepads().Mapped(SDL_CONTROLLER_BUTTON_X), bx::GamepadInput::kUnmapped);

    Remap().ResetToDefaults();
    // Loaded from the preferences, so this shows that the reset was saved and not just applied to
    // the fixture's input.
    bx::Input reset;
    EXPECT_EQ(reset.gamepads().Mapped(SDL_CONTROLLER_BUTTON_A), static_cast<int>(InputButton::ATK));
    EXPECT_EQ(reset.keyboard().Key(KeyAction::ATK, 0), input.keyboard().Key(KeyAction::ATK, 0));
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(ControlsRemapTest, AMalformedStoredPadLayoutIsLoggedAndSkipped) {
    // Three entries: a good one, one without an equals sign, and one naming an unknown action. The
    // last two give the two log lines counted below, and the good one still applies.
    bx::Preferences::Shared().SetString(bx::GamepadInput::kPreferencesKey, "a=ATK;nonsense;y=FLY");
    bx::Input loaded;
    EXPECT_EQ(loaded.gamepads().Mapped(SDL_CONTROLLER_BUTTON_A), static_cast<int>(InputButton::ATK));
    // Y does not fall back to its default, teleport: a button whose stored entry is bad is left
    // without an action.
    EXPECT_EQ(loaded.gamepads().Mapped(SDL_CONTROLLER_BUTTON_Y), bx::GamepadInput::kUnmapped);
    EXPECT_EQ(logs().Count("GamepadLayout"), 2u) << ErrorLines();
}

// The screen: picking a binding waits for a key; Escape meanwhile cancels instead of leaving.
TEST_F(ControlsRemapTest, TheScreenTakesTheNextKeyForThePickedBinding) {
    // The screen edits the shared controls, and TapKey presses keys on them, so the fixture's own
    // input plays no part here.
    bx::Input& shared = bx::Input::Shared();
    bx::Input::ClearShared();
    shared.keyboard().ResetToDefaults();
    bx::AttachInput(world());
    auto* menu = dynamic_cast<ControlsMenu*>(Orvelkit::CanvasManager::Push(ControlsMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->bindings().empty());
    // A reference into the menu's list, so the label read further down is the current one, after
    // the rebinding.
    const ControlsMenu::Binding& left = menu->bindings()[0];
    EXPECT_EQ(left.label->text(), "Left");
    menu->Listen(0);
    Step();
    TapKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menu->listening());
    EXPECT_TRUE(Orvelkit::CanvasManager::IsOpen(ControlsMenu::kIdentifier)) << "Escape only cancelled";
    menu->Listen(0);
    Step();
    // H is free in the default layout, so it is bound without a swap; the layout, the label and
    // the status line must all report it.
    TapKey(SDL_SCANCODE_H);
    EXPECT_EQ(shared.keyboard().Key(bx::KeyAction::Left, 0), SDL_SCANCODE_H);
    EXPECT_EQ(left.label->text(), "H");
    EXPECT_NE(menu->status().find("H now does Left"), std::string::npos) << menu->status();
    // With the key taken, moving through the menus by keyboard must work again.
    EXPECT_FALSE(MenuFocus::I().suspended());
    shared.keyboard().ResetToDefaults();
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(ControlsRemapTest, EachHalfOfASharedKeyboardIsRemappedOnItsOwnAndNeverTakesTheOthersKeys) {
    bx::Input::ClearShared();
    bx::AttachInput(world());
    auto* menu = dynamic_cast<ControlsMenu*>(Orvelkit::CanvasManager::Push(ControlsMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->editing(), bx::KeyboardHalf::Whole);
    // Steps through the layouts in a ring: whole keyboard, left half, right half and back to
    // whole, which the end of the test checks.
    menu->NextLayout();
    ASSERT_EQ(menu->editing(), bx::KeyboardHalf::Left);
    const ControlsMenu::Binding& left = menu->bindings()[0];
    EXPECT_EQ(left.label->text(), "A") << "the first player's half shows its own keys";

    struct Case {
        const char* name;
        SDL_Scancode key;
        ControlsRemap::Outcome outcome;
    };
    // Within one layout a taken key is swapped, but across the halves it is refused. The refused
    // keys come first and change nothing, so Z is the only binding that takes effect.
    const Case cases[] = {
        {"a key of the other half", SDL_SCANCODE_LEFT, ControlsRemap::Outcome::Refused},
        {"the other half's number pad", SDL_SCANCODE_KP_1, ControlsRemap::Outcome::Refused},
        {"a key nobody has", SDL_SCANCODE_Z, ControlsRemap::Outcome::Bound},
    };
    for (const Case& c : cases) {
        menu->Listen(0);
        // The key is handed straight to the menu, with no key press or frame, so the outcome can
        // be read at once.
        EXPECT_EQ(menu->TakeKey(c.key).outcome, c.outcome) << c.name;
    }
    // Saved for that half only: the first player's controls read it, the one-player layout and
    // the other half do not.
    EXPECT_EQ(bx::Input(nullptr, bx::KeyboardHalf::Left).keyboard().Key(bx::KeyAction::Left, 0),
              SDL_SCANCODE_Z);
    EXPECT_EQ(bx::Input(nullptr, bx::KeyboardHalf::Right).keyboard().Key(bx::KeyAction::Left, 0),
              SDL_SCANCODE_LEFT);
    EXPECT_EQ(bx::Input::Shared().keyboard().Key(bx::KeyAction::Left, 0), SDL_SCANCODE_LEFT);
    menu->NextLayout();
    EXPECT_EQ(menu->editing(), bx::KeyboardHalf::Right);
    menu->Listen(0);
    // Z is free in the right half's own layout. It is refused because the left half took it a
    // moment ago, so the check follows the other half's current keys and not just its defaults.
    EXPECT_EQ(menu->TakeKey(SDL_SCANCODE_Z).outcome, ControlsRemap::Outcome::Refused)
        << "the first player's new key is theirs now";
    menu->NextLayout();
    EXPECT_EQ(menu->editing(), bx::KeyboardHalf::Whole);
}

}  // namespace
}  // namespace ui_test
