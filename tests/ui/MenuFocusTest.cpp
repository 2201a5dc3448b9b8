// Keyboard and gamepad focus through the menus and dialogs: moving, pressing, going back, and the
// top dialog keeping the keys from what lies under it.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"
#include "ui/UIFixture.h"

namespace ui_test {
namespace {

using Orvelkit::CanvasManager;
// Steps given to a dialog after Show before a key is sent, because its buttons take no press until
// the walk-in has ended.
constexpr int kWalkFrames = 30;

// Drives real key and pad events through the shared input and then reads which button MenuFocus
// holds. Menus come from the test templates, while dialogs need the shipped root kept in
// `shipped`.
class MenuFocusTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Read before UseTestMenus points the root elsewhere; a test that shows a dialog sets it
        // back to this value.
        shipped = bx::Resources::Root();
        UseTestMenus();
        // The shared input outlives a single test, so it is cleared before being attached to this
        // test's world.
        bx::Input::ClearShared();
        bx::AttachInput(world());
    }
    void Pad(SDL_GameControllerButton button) { TapPadButton(5, button); }
    // Gives a readable placeholder when nothing is focused, so a failed comparison prints text
    // instead of dereferencing null.
    static std::string Focused() {
        bx::Button* b = MenuFocus::I().focused();
        return b ? b->gameObject().name() : "<none>";
    }
    std::filesystem::path shipped;  // the game's assets, for its dialogs
};

TEST_F(MenuFocusTest, KeyboardAndGamepadMoveTheFocusAndPress) {
    BaseUIMenu* menu = CanvasManager::Push("FocusMenu");
    ASSERT_NE(menu, nullptr);
    int played = 0, shop = 0;
    menu->gameObject().FindChild("PLAY")->GetComponent<bx::Button>()->onClick.Add([&] { ++played; });
    menu->gameObject().FindChild("SHOP")->GetComponent<bx::Button>()->onClick.Add([&] { ++shop; });
    Step(2);

    TapKey(SDL_SCANCODE_DOWN);  // the first key shows the focus on the first button
    EXPECT_EQ(Focused(), "PLAY");
    auto* image = menu->gameObject().FindChild("PLAY")->GetComponent<bx::Image>();
    EXPECT_EQ(image->outlineWidth, MenuFocus::kOutlineWidth) << "the focus is visible";
    TapKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Focused(), "OPTIONS");
    EXPECT_EQ(image->outlineWidth, 0) << "the outline left with the focus";
    // Moves sideways from OPTIONS to SHOP, so the Return that follows must raise `shop` and not
    // `played`.
    TapKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focused(), "SHOP");
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(shop, 1);

    // The pad carries on from where the keyboard left the focus: SHOP, left to OPTIONS, up to
    // PLAY.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focused(), "OPTIONS");
    Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "PLAY");
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(played, 1);

    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "OPTIONS");
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(MenuFocusTest, AMenuMayGiveItsOwnOrder) {
    CanvasManager::Push("OrderedFocusMenu");
    Step(2);
    // The first Tab lands on SHOP, the head of the menu's own order, and the third wraps from PLAY
    // back to it.
    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "SHOP");
    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "PLAY");
    TapKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(Focused(), "SHOP") << "OPTIONS is left out of the order";
}

TEST_F(MenuFocusTest, BackClosesTheTopDialogElseTheMenusBack) {
    BaseUIMenu* menu = CanvasManager::Push("FocusMenu");
    int backs = 0, played = 0;
    menu->gameObject().FindChild("BACK")->GetComponent<bx::Button>()->onClick.Add([&] { ++backs; });
    menu->gameObject().FindChild("PLAY")->GetComponent<bx::Button>()->onClick.Add([&] { ++played; });
    Step(2);

    // FocusMenu is already built from the test templates, so the root can now change to where the
    // YesNoDialog template is found.
    bx::Resources::SetRoot(shipped);
    YesNoDialogParams ask;
    ask.msg = "Leave?";
    int yes = 0;
    ask.OnYesOption = [&] { ++yes; };
    ASSERT_NE(DialogManager::Show(DialogIndex::YesNoDialog, &ask), nullptr);
    Step(kWalkFrames);
    TapKey(SDL_SCANCODE_DOWN);
    ASSERT_NE(MenuFocus::I().focused(), nullptr);
    EXPECT_NE(Focused(), "PLAY") << "the dialog takes the keys meant for the menu";
    // The scope is the dialog's own object while it is on top, which is why DOWN could not land on
    // PLAY.
    EXPECT_EQ(MenuFocus::Scope(), &DialogManager::CurrentDialog()->gameObject());
    TapKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_EQ(backs, 0) << "Escape closed only the dialog";
    // Escape closes the question without answering it, so the yes action must not have run.
    EXPECT_EQ(yes, 0);

    ASSERT_NE(DialogManager::Show(DialogIndex::YesNoDialog, &ask), nullptr);
    Step(kWalkFrames);
    TapKey(SDL_SCANCODE_RETURN);  // first press shows the focus, the second presses
    TapKey(SDL_SCANCODE_RETURN);
    // Which dialog button was focused is left open; what counts is that the press closed the
    // dialog and PLAY under it heard nothing.
    EXPECT_EQ(played, 0);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    Step(kWalkFrames);

    Pad(SDL_CONTROLLER_BUTTON_B);  // no dialog: the menu's back
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

// Stands for a screen that reads its own keys: Escape takes it off the stack.
class LeavesOnEscape : public bx::Component {
public:
    BaseUIMenu* menu = nullptr;
    void Update() override {
        if (menu && bx::Input::Shared().KeyPressed(SDL_SCANCODE_ESCAPE)) {
            // The pointer is cleared after the pop so that a later Escape is left to the menu
            // underneath.
            CanvasManager::PopSelf(menu);
            menu = nullptr;
        }
    }
};

TEST_F(MenuFocusTest, AScreenThatTookEscapeItselfIsNotFollowedByTheBackOfTheOneUnder) {
    BaseUIMenu* under = CanvasManager::Push("FocusMenu");
    int backs = 0;
    under->gameObject().FindChild("BACK")->GetComponent<bx::Button>()->onClick.Add([&] { ++backs; });
    BaseUIMenu* top = CanvasManager::Push("MenuA");
    ASSERT_NE(top, nullptr);
    top->ownsNavigation = true;
    world().CreateObject("screen keys")->AddComponent<LeavesOnEscape>()->menu = top;
    Step(2);

    TapKey(SDL_SCANCODE_ESCAPE);
    // The pop happens during the same press that MenuFocus sees, so FocusMenu is already on top in
    // that frame. Its BACK must still not fire, or one key would go back two screens.
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), under);
    EXPECT_EQ(backs, 0) << "one Escape went back one screen only";
    TapKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 1) << "the next Escape is the menu's own";
}

}  // namespace
}  // namespace ui_test
