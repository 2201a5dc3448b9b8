// The settings menu: its toggles show and store the profile's settings at once, the fullscreen
// switch is a stored preference, the keyboard reaches every switch and the way back, and the page
// buttons open their pages or say there is none.
#include <SDL_scancode.h>

#include "data/DataManager.h"
#include "match/SettingMenu.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/remote/UrlOpener.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/Q_InterfaceRemote.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"
#include "ui/MessageDialog.h"
#include "ui/ToggleButton.h"
#include "ui/UIFixture.h"

namespace ui_test {
namespace {

using Orvelkit::CanvasManager;

// Opens the settings menu through CanvasManager, works it by direct clicks, by MenuFocus commands
// or by a raw Escape key, and checks the result where it is stored: the DataManager profile, the
// shared preferences or the current language. Menus are popped and pushed again to show that the
// widgets are filled from stored values on each opening. The keyboard tests first push an empty
// menu underneath and step two frames before moving the focus. These stores and the focus are
// shared singletons, so a test sets the starting values it relies on or compares with the value it
// read.
class SettingMenuTest : public UIFixture {
protected:
    // Clicks the button directly, without pointer or focus. The path must name an existing child
    // with a Button, since neither lookup is checked.
    static void Press(SettingMenu* menu, const char* path) {
        menu->gameObject().FindChild(path)->GetComponent<bx::Button>()->Click();
    }
};

TEST_F(SettingMenuTest, TheLanguageListSwitchesTheLabelsOnScreenAtOnce) {
    // The label under SOUND shows the toggle's state, so the sound must be on for it to read ON
    // below.
    DataManager::I().setSoundOn(true);
    auto* menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Language, nullptr);
    Step();
    // Looks the widget up on each call and captures menu by reference, so it reads the text as it
    // is at that moment.
    auto label = [&](const char* path) {
        return menu->gameObject().FindChild(path)->GetComponent<bx::TextWidget>()->text();
    };
    EXPECT_EQ(label("Content/TITLE_BAR/TITLE"), "SETTINGS");
    EXPECT_EQ(label("Content/SOUND/LABEL"), "ON");
    EXPECT_EQ(menu->Language->value(), 0);
    // Fatal on a mismatch, because the test goes on to select by index.
    ASSERT_EQ(menu->Language->options().size(), 5u);

    // The enum value doubles as the index in the list: France is 3, which is also the number
    // stored in the preference.
    menu->Language->SetValue(static_cast<int>(Languages::France));  // as a click on the list does
    Step();
    EXPECT_EQ(LanguageManager::I().CurrentLanguage(), Languages::France);
    EXPECT_EQ(bx::Preferences::Shared().GetInt(LanguageManager::kPreferenceKey), 3);
    // Text gives the string for the current language. The inequality after it is needed too: if
    // the lookup still gave English, the equality alone would pass.
    EXPECT_EQ(label("Content/TITLE_BAR/TITLE"), Text("SETTING_TITLE"));
    EXPECT_NE(label("Content/TITLE_BAR/TITLE"), "SETTINGS");
    EXPECT_EQ(label("Content/SOUND/LABEL"), Text("SETTING_TOGGLE_ON"));
    EXPECT_NE(label("Content/SOUND/LABEL"), "ON");
    EXPECT_EQ(menu->Language->selectedText(), "Français");

    // Shown again, the list shows the stored language.
    menu->Pop();
    // The pointer is taken anew from Push, so the old one is not used after Pop.
    menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    EXPECT_EQ(menu->Language->value(), 3);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(SettingMenuTest, TogglesShowStoreAndApplyTheSettings) {
    DataManager& data = DataManager::I();
    // Known starting values, from which one press each must give off, off and on.
    data.setSoundOn(true);
    data.setMusicOn(true);
    data.setVibrateOn(false);
    auto* menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->SoundToggle->mIsOn);
    EXPECT_FALSE(menu->VibrateToggle->mIsOn);

    struct Case {
        const char* path;
        // A pointer to the getter lets one loop read three different settings.
        bool (DataManager::*read)() const;
        bool after;
    };
    for (Case c : {Case{"Content/SOUND", &DataManager::isSoundOn, false},
                   Case{"Content/MUSIC", &DataManager::isMusicOn, false},
                   Case{"Content/VIBRATE", &DataManager::isVibrateOn, true}}) {
        Press(menu, c.path);
        // Read with no frame stepped since the press, so storing cannot wait for an update or for
        // the menu to close.
        EXPECT_EQ((data.*c.read)(), c.after) << c.path << " is stored at once";
    }
    // Shown again after a change made elsewhere: the toggles follow the profile.
    menu->Pop();
    // The loop left the sound off, so a toggle that kept its old state would show false here.
    data.setSoundOn(true);
    menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    EXPECT_TRUE(menu->SoundToggle->mIsOn);

    // The first press expects on, so the switch has to start off; the second brings it back.
    Press(menu, "Content/FULLSCREEN");
    EXPECT_TRUE(SettingMenu::IsFullscreen());
    EXPECT_EQ(bx::Preferences::Shared().GetInt(SettingMenu::kFullscreenKey), 1);
    Press(menu, "Content/FULLSCREEN");
    EXPECT_FALSE(SettingMenu::IsFullscreen());
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(SettingMenuTest, TheKeyboardGoesThroughTheSwitchesAndBack) {
    // Drops input state left by an earlier test before the world is attached to the shared input.
    bx::Input::ClearShared();
    bx::AttachInput(world());
    CanvasManager::Push("EmptyMenu");
    auto* menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    MenuFocus& focus = MenuFocus::I();
    // Nothing is focused by the test beforehand, and the first Down lands on the top switch.
    focus.Run(MenuFocus::Command::Down);
    EXPECT_EQ(focus.focused()->gameObject().name(), "SOUND");
    focus.Run(MenuFocus::Command::Down);
    EXPECT_EQ(focus.focused()->gameObject().name(), "MUSIC");
    // The music setting is not fixed by this test, so only the flip is checked, whichever way it
    // goes.
    const bool music = DataManager::I().isMusicOn();
    focus.Run(MenuFocus::Command::Press);
    EXPECT_NE(DataManager::I().isMusicOn(), music);

    // The key stays down for one stepped frame so the world can see it, then goes up for another
    // so it is not left held.
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_ESCAPE, true);
    Step();
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_ESCAPE, false);
    Step();
    EXPECT_FALSE(CanvasManager::IsOpen(SettingMenu::kIdentifier)) << "Escape is the back button";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(SettingMenuTest, TheKeyboardReachesTheLanguageListAndEnterTakesTheNextLanguage) {
    CanvasManager::Push("EmptyMenu");
    auto* menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Language, nullptr);
    Step(2);
    MenuFocus& focus = MenuFocus::I();
    // The bound of 12 makes a list that the focus never reaches fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 12 && focus.focusedWidget() != menu->Language; ++i)
        focus.Run(MenuFocus::Command::Next);
    ASSERT_EQ(focus.focusedWidget(), menu->Language) << "Tab reaches the language list";
    // The list is a focused widget but not a focused button, so focused() is null here and callers
    // have to check it.
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_EQ(menu->Language->outlineWidth, MenuFocus::kOutlineWidth) << "the focus is visible on it";

    // Takes the next entry, from 0 to 1, without opening the list.
    focus.Run(MenuFocus::Command::Press);
    Step();
    EXPECT_EQ(LanguageManager::I().CurrentLanguage(), Languages::Espanol);
    EXPECT_EQ(bx::Preferences::Shared().GetInt(LanguageManager::kPreferenceKey), 1);
    EXPECT_FALSE(menu->Language->isOpen());
    // With five languages, four more presses go 2, 3, 4 and back to 0.
    for (int i = 0; i < 4; ++i) focus.Run(MenuFocus::Command::Press);
    EXPECT_EQ(LanguageManager::I().CurrentLanguage(), Languages::English) << "after the last, the first";

    focus.Run(MenuFocus::Command::Next);
    EXPECT_EQ(menu->Language->outlineWidth, 0) << "the outline left with the focus";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(SettingMenuTest, ThePageButtonsReachedByTheKeyboardOpenTheirPagesOrSayThereIsNone) {
    bx::RecordingUrlOpener opened;
    // Addresses are recorded instead of opened. The opener is a local object, so the shared
    // pointer is reset to null at the end of the test.
    bx::SetUrlOpener(&opened);
    bx::Input::ClearShared();
    bx::AttachInput(world());
    CanvasManager::Push("EmptyMenu");
    auto* menu = dynamic_cast<SettingMenu*>(CanvasManager::Push(SettingMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    MenuFocus& focus = MenuFocus::I();
    // Steps the focus until the named button has it; if it is there already, no step is taken. The
    // null test comes before the name because focused() is null on the language list. The lambda
    // returns nothing, as the ASSERT macros require.
    const auto pressByKeyboard = [&](const char* name) {
        for (int i = 0; i < 12 && !(focus.focused() && focus.focused()->gameObject().name() == name); ++i)
            focus.Run(MenuFocus::Command::Next);
        ASSERT_NE(focus.focused(), nullptr);
        ASSERT_EQ(focus.focused()->gameObject().name(), name);
        focus.Run(MenuFocus::Command::Press);
    };
    struct Case {
        const char* button;
        std::string_view preference;
        const char* url;
    };
    // Each case needs its preference unset at the start, since its first press expects the
    // message.
    for (const Case& c : {Case{"RATE", world_prefs::kStorePage, "https://store.example/brawlix"},
                          Case{"FANPAGE", world_prefs::kFanPage, "https://fans.example/brawlix"},
                          Case{"MOREGAMES", world_prefs::kMoreGamesPage, "https://more.example/games"}}) {
        // Adds the button's name to failures, including those raised inside the lambda.
        SCOPED_TRACE(c.button);
        // No address set: a message says so and nothing is opened.
        opened.opened.clear();
        pressByKeyboard(c.button);
        auto* message = dynamic_cast<MessageDialog*>(DialogManager::CurrentDialog());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->msg->text(), Text("NOTIFY_PAGE_UNAVAILABLE"));
        EXPECT_TRUE(opened.opened.empty());
        // The message has to be closed before the second press, which expects no current dialog
        // afterwards.
        message->OnBack();
        Step(30);
        // With one: that page, once.
        bx::Preferences::Shared().SetString(c.preference, c.url);
        pressByKeyboard(c.button);
        // The record was empty before this press, so comparing with a one-element list also
        // catches a page opened twice.
        EXPECT_EQ(opened.opened, std::vector<std::string>{c.url});
        EXPECT_EQ(DialogManager::CurrentDialog(), nullptr);
    }
    // Checked after the loop, so the two later page buttons must leave the counter as RATE set it.
    EXPECT_EQ(DataManager::I().saveData.ratingCounter, kRatingCounterDone) << "rated: no more prompts";
    bx::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace ui_test
