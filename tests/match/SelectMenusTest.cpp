// The selection screens as the player meets them: built from their templates on the menu stack,
// driven by clicks and keys, and drawn (compared with their committed references; regenerate on
// purpose with BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='SelectMenus*' and look at
// tests/golden/match/select_*.png before committing them).
#include <SDL_scancode.h>

#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/MatchFixture.h"
#include "match/SelectModeMenu.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/GoldenImage.h"
#include "ui/CanvasManager.h"

namespace match_test {
namespace {

using Orvelkit::CanvasManager;

class SelectMenusGolden : public SandboxGolden {
protected:
    void SetUp() override {
        SandboxGolden::SetUp();
        for (int t : {0, 1, 3}) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        bx::AttachInput(world());
    }
    void Press(SDL_Scancode key) {
        bx::Input::Shared().keyboard().SetKey(key, true);
        Step();
        bx::Input::Shared().keyboard().SetKey(key, false);
        Step();
    }
};

TEST_F(SelectMenusGolden, TheModeScreenTakesKeysAndClicksAndMatchesItsReference) {
    auto* menu = dynamic_cast<SelectModeMenu*>(CanvasManager::Push(SelectModeMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    Press(SDL_SCANCODE_RIGHT);  // versus -> arcade
    EXPECT_EQ(menu->choice.mCurrentGameMode, GameMode::ARCADE);
    Press(SDL_SCANCODE_DOWN);  // difficulty up
    EXPECT_EQ(menu->choice.mCurrentDifficult, GameDifficult::MEDIUM);
    menu->SurvivalButton->Click();
    menu->ArcadeButton->Click();
    Step(3);
    bx::test::ExpectMatchesGolden(surface(), "match", "select_mode", {16, 0.01});
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(GameManager::I().gameMode, GameMode::ARCADE);
    EXPECT_EQ(GameManager::I().gameDifficult, GameDifficult::MEDIUM);
}

}  // namespace
}  // namespace match_test
