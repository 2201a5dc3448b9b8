// The settings menu, the quit confirmation and a yes/no question as the player sees them,
// compared with their committed references. When the look changes on purpose, regenerate with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./ui_tests --gtest_filter='SettingsGolden.*'
// and look at the pictures in tests/golden/ui/ before committing them.
#include "data/DataManager.h"
#include "flow/GameComponents.h"
#include "match/SettingMenu.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"
#include "support/GoldenImage.h"
#include "ui/CanvasManager.h"
#include "ui/ControlsMenu.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"

namespace ui_test {
namespace {

class SettingsGolden : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        brawlix::RegisterGameComponents();
    }
};

TEST_F(SettingsGolden, TheSettingsMenuMatchesItsReference) {
    DataManager::I().setSoundOn(true);
    DataManager::I().setMusicOn(false);
    DataManager::I().setVibrateOn(true);
    ASSERT_NE(Orvelkit::CanvasManager::Push(SettingMenu::kIdentifier), nullptr);
    Step(3);
    MenuFocus::I().Run(MenuFocus::Command::Down);  // the focus on the first toggle
    Step(3);
    bx::test::ExpectMatchesGolden(surface(), "ui", "setting_menu", {16, 0.01});
}

TEST_F(SettingsGolden, TheControlsScreenMatchesItsReference) {
    bx::Input::Shared().keyboard().ResetToDefaults();
    bx::Input::Shared().gamepads().ResetToDefaults();
    auto* menu = dynamic_cast<ControlsMenu*>(Orvelkit::CanvasManager::Push(ControlsMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(3);
    menu->Listen(0);  // waiting for a new key for moving left
    Step(2);
    bx::test::ExpectMatchesGolden(surface(), "ui", "controls_menu", {16, 0.01});
}

TEST_F(SettingsGolden, AYesNoQuestionMatchesItsReference) {
    YesNoDialogParams ask;
    ask.msg = "Leave the tournament? Your progress in it is lost.";
    ASSERT_NE(DialogManager::Show(DialogIndex::YesNoDialog, &ask), nullptr);
    Step(30);
    MenuFocus::I().Run(MenuFocus::Command::Down);
    Step(2);
    bx::test::ExpectMatchesGolden(surface(), "ui", "yes_no_dialog", {16, 0.01});
}

TEST_F(SettingsGolden, TheQuitConfirmationMatchesItsReference) {
    ASSERT_NE(DialogManager::Show(DialogIndex::ExitGameDialog), nullptr);
    Step(30);
    bx::test::ExpectMatchesGolden(surface(), "ui", "exit_game_dialog", {16, 0.01});
}

}  // namespace
}  // namespace ui_test
