// The selection screens as the player meets them: built from their templates on the menu stack,
// driven by clicks and keys, and drawn (compared with their committed references; regenerate on
// purpose with BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='SelectMenus*' and look at
// tests/golden/match/select_*.png before committing them).
#include <SDL_scancode.h>

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/BoosterDialog.h"
#include "match/GlobalGUI.h"
#include "match/MatchFixture.h"
#include "match/PrepareFightMenu.h"
#include "match/SelectFighterMenu.h"
#include "match/SelectModeMenu.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "support/GoldenImage.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/SkeletonGraphic.h"

namespace match_test {
namespace {

using Orvelkit::CanvasManager;

class SelectMenusGolden : public SandboxGolden {
protected:
    void SetUp() override {
        SandboxGolden::SetUp();
        for (int t : {0, 1, 2, 3}) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        bx::AttachInput(world());
    }
};

TEST_F(SelectMenusGolden, TheModeScreenTakesKeysAndClicksAndMatchesItsReference) {
    auto* menu = dynamic_cast<SelectModeMenu*>(CanvasManager::Push(SelectModeMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    TapKey(SDL_SCANCODE_RIGHT);  // versus -> arcade
    EXPECT_EQ(menu->choice.mCurrentGameMode, GameMode::ARCADE);
    TapKey(SDL_SCANCODE_DOWN);  // difficulty up
    EXPECT_EQ(menu->choice.mCurrentDifficult, GameDifficult::MEDIUM);
    menu->SurvivalButton->Click();
    menu->ArcadeButton->Click();
    Step(3);
    bx::test::ExpectMatchesGolden(surface(), "match", "select_mode", {16, 0.01});
    TapKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(GameManager::I().gameMode, GameMode::ARCADE);
    EXPECT_EQ(GameManager::I().gameDifficult, GameDifficult::MEDIUM);
}

TEST_F(SelectMenusGolden, TheKeysLineNamesTheDifficultyOnlyWhereThereIsOne) {
    auto* menu = dynamic_cast<SelectModeMenu*>(CanvasManager::Push(SelectModeMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    auto* hint = menu->gameObject().FindChild("KEYS")->GetComponent<bx::TextWidget>();
    ASSERT_NE(hint, nullptr);
    struct Case {
        bx::Button* button;
        const char* key;
    };
    for (const Case& c : {Case{menu->TrainingButton, "MODE_KEYS_HINT_NO_DIFFICULTY"},
                          Case{menu->ArcadeButton, "MODE_KEYS_HINT"},
                          Case{menu->TwoPlayersButton, "MODE_KEYS_HINT_NO_DIFFICULTY"},
                          Case{menu->SurvivalButton, "MODE_KEYS_HINT"}}) {
        c.button->Click();
        Step();
        EXPECT_EQ(hint->text(), Text(c.key)) << c.button->gameObject().name();
    }
}

TEST_F(SelectMenusGolden, OneKeyActsOnOneScreenOnlyWhenItOpensTheNext) {
    // Made ahead, as boot makes them: both screens run in the frame the key is down.
    CanvasManager::Preload(SelectModeMenu::kIdentifier);
    CanvasManager::Preload(SelectFighterMenu::kIdentifier);
    Step();
    auto* modes = dynamic_cast<SelectModeMenu*>(CanvasManager::Push(SelectModeMenu::kIdentifier));
    ASSERT_NE(modes, nullptr);
    Step(2);
    modes->ArcadeButton->Click();
    TapKey(SDL_SCANCODE_RETURN);  // continue to the fighters, and only that
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, SelectFighterMenu::kIdentifier);
    EXPECT_EQ(DialogManager::CurrentDialog(), nullptr) << "the fighter screen took the same Enter as FIGHT";
    Step(2);
    TapKey(SDL_SCANCODE_ESCAPE);  // back to the modes, and only that
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), modes) << "the mode screen took the same Escape";
}

TEST_F(SelectMenusGolden, TheFighterScreenShowsLockedFightersAndChoosesBothSidesInVersus) {
    DataManager::I().saveData.unlockCharacter = {"DARO", "ZANTO", "RIKKO", "PELLO"};
    DataManager::I().saveData.lastHeroChoose = 0;
    GameManager::I().gameMode = GameMode::VERSUS;
    auto* menu = dynamic_cast<SelectFighterMenu*>(CanvasManager::Push(SelectFighterMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    Step(2);
    EXPECT_EQ(menu->choice.currentEntry().mFighterIndex, 0);
    Step(3);
    bx::test::ExpectMatchesGolden(surface(), "match", "select_fighter", {16, 0.01});
    // A locked fighter's cell does not take the highlight; the dialog telling its rule is closed.
    const size_t kumbo = menu->choice.EntryOf(2);
    menu->CellOf(kumbo)->Click();
    EXPECT_EQ(menu->choice.currentEntry().mFighterIndex, 0);
    EXPECT_NE(DialogManager::CurrentDialog(), nullptr);
    DialogManager::Hide();
    Step(30);
    menu->CellOf(menu->choice.EntryOf(0))->Click();  // the cursor back on the player's fighter
    TapKey(SDL_SCANCODE_RETURN);                     // picked: the opponent is chosen next
    EXPECT_EQ(GameManager::I().player, 0);
    EXPECT_FALSE(menu->choice.mIsPlayerSelect);
    TapKey(SDL_SCANCODE_ESCAPE);  // back to the player side
    EXPECT_TRUE(menu->choice.mIsPlayerSelect);
    menu->OnChoosePlayer();
    menu->CellOf(menu->choice.EntryOf(15))->Click();  // PELLO as the opponent
    menu->OnChangeStage(2);
    DataManager::I().saveData.boostPower = 2;
    DataManager::I().saveData.boostHp = 0;
    DataManager::I().saveData.boostKi = 1;
    menu->FightButton->Click();
    EXPECT_EQ(GameManager::I().npc, 15);
    EXPECT_EQ(GameManager::I().map, 2);
    // The boosters are chosen next; continuing starts the match with the versus screen.
    auto* boosters = dynamic_cast<BoosterDialog*>(DialogManager::CurrentDialog());
    ASSERT_NE(boosters, nullptr);
    Step(30);
    boosters->AdsBoost(int(BoosterType::KI));
    Step(3);
    bx::test::ExpectMatchesGolden(surface(), "match", "booster_dialog", {16, 0.01});
    GlobalGUI::I();
    boosters->NextButton->Click();
    EXPECT_TRUE(GameManager::I().BoostKi);
    StepSeconds(0.5f);
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, PrepareFightMenu::kIdentifier);
}

TEST_F(SelectMenusGolden, TheVersusScreenShowsBothFightersAndTheStage) {
    GameManager::I().player = 0;
    GameManager::I().npc = 15;
    GameManager::I().map = 1;
    auto* menu = dynamic_cast<PrepareFightMenu*>(CanvasManager::Push(PrepareFightMenu::kIdentifier));
    ASSERT_NE(menu, nullptr);
    StepSeconds(1.2f);
    bx::test::ExpectMatchesGolden(surface(), "match", "versus_screen", {16, 0.01});
    StepSeconds(2.f);
    EXPECT_TRUE(menu->entered());
}

TEST_F(SelectMenusGolden, AMenuSkeletonRefusesWhatItDoesNotHaveAndKeepsWhatItShows) {
    bx::GameObject* o = world().CreateObject("FIGURE");
    auto* figure = o->AddComponent<SkeletonGraphic>();
    EXPECT_FALSE(figure->SetSkeleton("Skeletons/NoSuchFigure"));
    EXPECT_FALSE(figure->SetSkin("daro"));
    ASSERT_TRUE(figure->SetSkeleton("Skeletons/Fighter_Standard"));
    EXPECT_TRUE(figure->SetSkin("daro"));
    EXPECT_FALSE(figure->SetSkin("nobody"));
    EXPECT_TRUE(figure->Play("idle_1_1"));
    EXPECT_FALSE(figure->Play("no_such_move"));
}

}  // namespace
}  // namespace match_test
