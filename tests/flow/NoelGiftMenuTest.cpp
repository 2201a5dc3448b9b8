// The seasonal gift as the main menu offers it, from boot: nothing while the remote switch is off;
// with it on, a gift button the keys reach and the dialog opened by itself once a run; none of it
// once the fighter is owned. The dialog over the main menu is compared with its committed
// reference; regenerate it with
//   BRAWLIX_UPDATE_GOLDEN=1 ./flow_tests --gtest_filter='NoelGiftMenu.*'
// and look at tests/golden/flow/noel_gift.png before committing it.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "data/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/NoelGiftManager.h"
#include "services/Q_Interface.h"
#include "support/GoldenImage.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"
#include "ui/NoelGiftDialog.h"

namespace {

class NoelGiftMenu : public brawlix::test::BootFixture {
protected:
    // Boots a returning player's game to the main menu with the remote switch as given; the switch
    // is set once the remote settings have taken their defaults.
    MainMenu* BootToMainMenu(bool switchOn) {
        Boot();
        if (!boot) return nullptr;
        boot->FirstLaunchBattle = false;
        Q_Interface::I().noelgift = switchOn;
        if (!StepUntilScene(SceneIndex::MainScene)) return nullptr;
        Step(40);  // the cover gone, a dialog walked in
        return world().FindComponent<MainMenu>();
    }
    bool GiftShown(const MainMenu& menu) { return menu.GiftButton->gameObject().activeInHierarchy(); }
    NoelGiftDialog* GiftDialog() {
        if (DialogManager::GetCurrentDialog() != DialogIndex::NoelGiftDialog) return nullptr;
        return dynamic_cast<NoelGiftDialog*>(DialogManager::CurrentDialog());
    }
};

TEST_F(NoelGiftMenu, OpensByItselfOverTheMainMenuOnceARun) {
    MainMenu* menu = BootToMainMenu(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GiftButton, nullptr);
    EXPECT_TRUE(GiftShown(*menu));
    NoelGiftDialog* dialog = GiftDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->msg->text().find("Frost Tyrant"), std::string::npos);
    EXPECT_EQ(dialog->timeText->text(), "Time left: 24:00:00");
    bx::test::ExpectMatchesGolden(surface(), "flow", "noel_gift", {16, 0.01});

    // Closed without claiming: the button stays, the dialog does not come back by itself.
    dialog->okButton->Click();
    Step(60);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    menu->Init(nullptr);  // the main menu shown again
    Step(30);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_TRUE(GiftShown(*menu));
}

TEST_F(NoelGiftMenu, NothingShowsWhileTheSwitchIsOff) {
    MainMenu* menu = BootToMainMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(GiftShown(*menu));
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    menu->OpenGift();  // even asked for directly
    Step(30);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);

    // The switch arriving while the menu is open (the remote settings came late): the offer
    // follows, and this is the run's first showing.
    Q_Interface::I().noelgift = true;
    Step(30);
    EXPECT_TRUE(GiftShown(*menu));
    EXPECT_NE(GiftDialog(), nullptr);
}

TEST_F(NoelGiftMenu, TheKeysReachTheGiftButtonAndAClaimEndsTheOffer) {
    MainMenu* menu = BootToMainMenu(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(GiftDialog(), nullptr);
    GiftDialog()->OnOK();
    Step(60);

    MenuFocus& focus = MenuFocus::I();
    focus.Run(MenuFocus::Command::Press);  // the first key shows the focus
    for (int i = 0; i < 12 && focus.focused() != menu->GiftButton; ++i) focus.Run(MenuFocus::Command::Next);
    ASSERT_EQ(focus.focused(), menu->GiftButton);
    focus.Run(MenuFocus::Command::Press);
    Step(30);
    NoelGiftDialog* dialog = GiftDialog();
    ASSERT_NE(dialog, nullptr);

    const int zeni = DataManager::I().saveData.zeni;
    const int diamond = DataManager::I().saveData.diamond;
    dialog->claimButton->Click();
    Step(60);
    EXPECT_TRUE(DataManager::I().IsUnlockCharacter(NoelGiftManager::sNoelGiftFighter));
    EXPECT_EQ(DataManager::I().saveData.zeni, zeni);
    EXPECT_EQ(DataManager::I().saveData.diamond, diamond);
    EXPECT_FALSE(GiftShown(*menu));
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::MessageDialog);  // told what was given

    // The next run offers nothing: the fighter is owned.
    RestartRun();
    world().AddSystem(&renderer());
    menu = BootToMainMenu(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(GiftShown(*menu));
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
}

}  // namespace
