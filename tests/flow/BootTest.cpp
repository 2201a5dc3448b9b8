// Boot as the player meets it: the order of its work, the tutorial match on the first launch,
// the main menu from then on, and a day that changes while the menus stay open. The boot cover
// and the main menu are compared with committed references; regenerate them with
//   BRAWLIX_UPDATE_GOLDEN=1 ./flow_tests --gtest_filter='BootTest.*'
// and look at tests/golden/flow/*.png before committing them.
#include "flow/BootGameManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/GameDataManager.h"
#include "flow/BootFixture.h"
#include "flow/ConfigDataManager.h"
#include "flow/DailyResetWatch.h"
#include "flow/GameManager.h"
#include "flow/MainMenu.h"
#include "match/GlobalGUI.h"
#include "match/SceneIndex.h"
#include "match/SettingMenu.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/AudioManager.h"
#include "support/GoldenImage.h"
#include "support/WorldFixture.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"

namespace {

using data::kTicksPerSecond;

class BootTest : public brawlix::test::BootFixture {
protected:
    // 23:59:00 local time: a minute before midnight.
    BootTest() : BootFixture(23 * 3600 + 59 * 60) {}
    // Steps until the boot's work before its wait is done; the frames it took.
    int StepUntilPrepared() {
        for (int frame = 1; frame <= 60; ++frame) {
            Step(1);
            if (boot->prepared()) return frame;
        }
        return -1;
    }
};

TEST_F(BootTest, TheFirstLaunchLoadsInOrderThenPlaysTheTutorialMatch) {
    Boot();
    ASSERT_GT(StepUntilPrepared(), 0);
    const std::vector<std::string> order = {"tables", "profile", "save", "templates"};
    EXPECT_EQ(boot->steps(), order);
    EXPECT_TRUE(ConfigDataManager::Loaded());
    EXPECT_TRUE(DataManager::I().firstLaunch);
    EXPECT_EQ(GameManager::I().defaultMenu, "MainMenu");
    // The templates are made ahead, none pushed.
    EXPECT_EQ(Orvelkit::CanvasManager::I().UICached.count("MainMenu"), 1u);
    EXPECT_EQ(TopMenu(), "");
    // Nothing opens before the half second.
    StepSeconds(BootGameManager::kWaitSeconds - 0.1f);
    EXPECT_EQ(boot->steps().size(), order.size());
    StepSeconds(0.15f);
    ASSERT_EQ(boot->steps().back(), "tutorial");
    const GameManager& game = GameManager::I();
    EXPECT_TRUE(game.IsTutorialMatch);
    EXPECT_EQ(game.gameMode, GameMode::VERSUS);
    EXPECT_EQ(game.player, 0);
    EXPECT_EQ(game.npc, 1);
    EXPECT_EQ(DataManager::I().saveData.gameDifficult, GameDifficult::EASY);
    ASSERT_TRUE(StepUntilScene(SceneIndex::Battle));
    Step(30);
    // The first battle records the tutorial in the save file: the next launch goes to the menus.
    EXPECT_TRUE(GameDataManager::I().ShowControlTutorial());

    RestartRun();
    world().AddSystem(&renderer());  // the new world is drawn too
    Boot();
    ASSERT_GT(StepUntilPrepared(), 0);
    EXPECT_FALSE(DataManager::I().firstLaunch);
    StepSeconds(BootGameManager::kWaitSeconds + 0.05f);
    ASSERT_EQ(boot->steps().back(), "menu");
    EXPECT_EQ(AudioManager::I().currentMusic, MusicIndex::MAIN);
    Step(3);  // the cover fading in
    bx::test::ExpectMatchesGolden(surface(), "flow", "boot", {16, 0.01});
    ASSERT_TRUE(StepUntilScene(SceneIndex::MainScene));
    Step(40);  // the cover gone
    EXPECT_EQ(TopMenu(), "MainMenu");
    EXPECT_FALSE(GameManager::I().IsTutorialMatch);
    bx::test::ExpectMatchesGolden(surface(), "flow", "main_menu", {16, 0.01});
}

// The menu scene's watch, without the drawing: a minute's check over a day that changes.
class DailyResetWatchTest : public bx::test::WorldFixture {};

TEST_F(DailyResetWatchTest, AGameLeftOpenAcrossMidnightResetsItsDay) {
    auto clock = std::make_shared<data::ManualClock>(
        data::TicksOfDate({2026, 12, 24}) + (23 * 3600 + 59 * 60) * kTicksPerSecond, 0);
    DateTimeHelper::SetClock(clock);
    DataManager& data = DataManager::I();
    data.Init({});
    data.CheckResetNewDay();  // boot's reset of the day it starts on
    world().CreateObject("[DailyResetWatch]")->AddComponent<DailyResetWatch>();
    data.GetDailyMission(3).set_number(2);
    const int days = data.saveData.playedDay;
    StepSeconds(DailyResetWatch::kCheckSeconds + 1);
    EXPECT_EQ(data.saveData.playedDay, days) << "no reset on the same day";
    EXPECT_EQ(data.saveData.dailyTask.count(3), 1u);
    clock->AdvanceSeconds(120);  // past midnight, the menu still open
    StepSeconds(DailyResetWatch::kCheckSeconds + 1);
    EXPECT_EQ(data.saveData.playedDay, days + 1);
    EXPECT_TRUE(data.saveData.dailyTask.empty());
}

TEST_F(BootTest, TheLuckySpinBadgeCountsDown) {
    Boot();
    boot->FirstLaunchBattle = false;
    ASSERT_TRUE(StepUntilScene(SceneIndex::MainScene));
    Step(2);
    auto* menu = world().FindComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ShowCasinoBadge(1);
    EXPECT_EQ(menu->CasinoText->text(), "00:14:59");
    EXPECT_FALSE(menu->CasinoNotify->activeSelf());
    menu->ShowCasinoBadge(MainMenu::kFreeSpinSeconds + 1);
    EXPECT_TRUE(menu->CasinoNotify->activeSelf());
}

TEST_F(BootTest, TheMainMenuButtonsOpenTheirScreensOrSaySo) {
    ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
    // The collection and the lucky spin open under the short cover; back returns.
    for (bx::Button* button : {mainMenu->CollectionButton, mainMenu->CasinoButton}) {
        button->Click();
        Step(30);
        EXPECT_EQ(TopMenu(), button == mainMenu->CasinoButton ? "CasinoMenu" : "CollectionMenu");
        Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu)->OnBack();
        Step(30);
        EXPECT_EQ(TopMenu(), "MainMenu");
    }
    // Escape on the first menu asks whether to quit.
    mainMenu->OnBack();
    Step(2);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::ExitGameDialog);
    DialogManager::HideDialog();
    Step(30);
    // Start game opens the mode selection under the short cover.
    mainMenu->StartGameButton->Click();
    Step(30);
    EXPECT_EQ(TopMenu(), "SelectModeMenu");
}

}  // namespace

namespace {
TEST_F(BootTest, TheStoredFullscreenChoiceIsAppliedWhenTheGameStartsInAWindow) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored fullscreen" : "stored windowed");
        bx::Preferences::Shared().SetInt(SettingMenu::kFullscreenKey, stored ? 1 : 0);
        bx::ApplicationSettings settings;
        settings.windowWidth = 320;
        settings.windowHeight = 180;
        bx::Application app(settings);
        if (!app.Open()) GTEST_SKIP() << "no window can be opened here";
        Boot();
        Step(2);  // the boot's first frame
        EXPECT_EQ(app.fullscreen(), stored);
        RestartRun();
    }
}
}  // namespace
