// A tournament played through the game as the player meets it, headless: boot, the mode and
// fighter screens, the bracket, four matches (the player's side decided by the computer), the
// champion's prize, and the profile and save file on disk afterwards. The bracket and the loss
// screen are compared with committed references; regenerate them with
//   BRAWLIX_UPDATE_GOLDEN=1 ./flow_tests --gtest_filter='TournamentRunTest.*'
// and look at tests/golden/flow/tournament_*.png before committing them.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "fighter/BaseCharacter.h"
#include "flow/BootFixture.h"
#include "flow/GameManager.h"
#include "flow/MainMenu.h"
#include "flow/TournamentMainMenu.h"
#include "flow/TournamentManager.h"
#include "match/ComputerPlayer.h"
#include "match/GlobalGUI.h"
#include "match/InGameManager.h"
#include "match/PauseMenu.h"
#include "match/SelectFighterMenu.h"
#include "match/SelectModeMenu.h"
#include "match/TournamentRewardMenu.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "support/GoldenImage.h"
#include "ui/BaseDialog.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"

namespace {

class TournamentRunTest : public brawlix::test::BootFixture {
protected:
    // Boots to the main menu (no tutorial match).
    void Launch() {
        // No ad cards between the matches: the bracket's screens are what these runs look at.
        bx::Preferences::Shared().SetString("AdsStandIn", "none");
        ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
        // The controls help was seen: no dialog holds the openings.
        GameDataManager::I().SetShowControlTutorial(true);
        GameDataManager::I().SetShowControlPopup(true);
    }
    template <class T>
    T* Menu() {
        return world().FindComponent<T>();
    }
    // Main menu -> mode screen (tournament) -> fighter screen -> join: the bracket is shown.
    void JoinFromTheMenus() {
        Menu<MainMenu>()->StartGameButton->Click();
        ASSERT_TRUE(StepUntil([] { return TopMenu() == "SelectModeMenu"; }, 60));
        Step(30);
        auto* mode = Menu<SelectModeMenu>();
        mode->TournamentButton->Click();
        mode->ContinueButton->Click();
        ASSERT_TRUE(StepUntil([] { return TopMenu() == "SelectFighterMenu"; }, 60));
        Step(30);
        Menu<SelectFighterMenu>()->FightButton->Click();
        ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentMainMenu"; }, 60));
        Step(40);
        ASSERT_TRUE(TournamentManager::I().IsOnTournament());
    }
    // From the bracket's FIGHT into the battle; the player's side is the computer's. Once the fight
    // starts the opponent keeps npcHp HP and the player's side playerHp (0: as they are).
    void FightFromTheBracket(int npcHp, int playerHp = 0) {
        ASSERT_EQ(Menu<TournamentMainMenu>()->action(), TournamentMainMenu::Action::Fight);
        Menu<TournamentMainMenu>()->FightButton->Click();
        // The factory goes in before the battle scene's first frame builds the fighters.
        ASSERT_TRUE(StepUntil([] { return InGameManager::Exists(); }, 900));
        ASSERT_EQ(InGameManager::I().playerP1, nullptr);
        InGameManager::I().playerFactory = &MakeComputerPlayer;
        ASSERT_TRUE(StepUntil([] { return InGameManager::I().fighting(); }, 1200));
        if (npcHp > 0) InGameManager::I().npcP2->SetHP(npcHp);
        if (playerHp > 0) InGameManager::I().playerP1->SetHP(playerHp);
        ASSERT_TRUE(StepUntil([] { return InGameManager::I().decided(); }, 60 * 90));
    }
};

TEST_F(TournamentRunTest, APlayedTournamentPaysItsPrizeAndTheProfileOnDiskHoldsExactlyThat) {
    Launch();
    const GameSaveData before = DataManager::I().saveData;
    JoinFromTheMenus();
    const std::string player = TournamentManager::I().GetPlayerFighterName();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(TournamentManager::I().GetRound(), round);
        if (round == 2) bx::test::ExpectMatchesGolden(surface(), "flow", "tournament_bracket", {16, 0.01});
        FightFromTheBracket(1);
        ASSERT_TRUE(GameManager::I().isWin);
        // The win goes straight back to the bracket, one round on.
        ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentMainMenu"; }, 60 * 15));
        if (GlobalGUI::I().Covering()) {
            EXPECT_NE(DialogManager::GetCurrentDialog(), DialogIndex::RatingDialog) << "not under the cover";
        }
        Step(40);
        // Each won match is an occasion of the rating prompt, shown on the 1st and 4th ("later").
        EXPECT_EQ(DialogManager::GetCurrentDialog() == DialogIndex::RatingDialog, round == 0 || round == 3);
        if (DialogManager::CurrentDialog()) DialogManager::HideDialog();
        Step(20);
    }
    ASSERT_TRUE(TournamentManager::I().IsChampion());
    EXPECT_EQ(TournamentManager::I().GetFighterListAtRound(4)->front(), player);
    auto* bracket = Menu<TournamentMainMenu>();
    ASSERT_EQ(bracket->action(), TournamentMainMenu::Action::Claim);
    EXPECT_EQ(bracket->fightLabel(), "CLAIM REWARD");
    EXPECT_FALSE(bracket->BackButton->gameObject().activeSelf());
    bracket->FightButton->Click();
    bracket->FightButton->Click();  // a second press pays nothing more
    Step(2);
    ASSERT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::MessageDialog);
    DialogManager::CurrentDialog()->OnBack();  // OK
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "SelectModeMenu"; }, 120));

    // What is on disk: the EASY prize and nothing else earned; the bracket ended.
    bx::Preferences::Shared().Reload();
    DataManager::I().LoadSaveGameData();
    const GameSaveData& after = DataManager::I().saveData;
    EXPECT_EQ(after.zeni, before.zeni + TournamentManager::sReward[0][0]);
    EXPECT_EQ(after.diamond, before.diamond);
    EXPECT_EQ(after.unlockCharacter, before.unlockCharacter);
    EXPECT_EQ(after.dailyTask, before.dailyTask);
    EXPECT_EQ(after.boostHp + after.boostKi + after.boostPower,
              before.boostHp + before.boostKi + before.boostPower);
    EXPECT_EQ(after.ratingCounter, before.ratingCounter + 4) << "one rating occasion per won match";
    EXPECT_EQ(after.tournamentPaid, 1);
    TournamentManager::ResetInstance();
    TournamentManager::I().RegisterSaveData();
    Orvelkit::SaveGameManager::I().Load(true, true);
    EXPECT_FALSE(TournamentManager::I().IsOnTournament());
    EXPECT_TRUE(TournamentManager::I().data().IsFirstWinMode[0]);
}

TEST_F(TournamentRunTest, ALostMatchOffersOneRevivalAndThenEndsTheTournament) {
    Launch();
    DataManager::I().AddDiamond(TournamentRewardMenu::kRebornDiamondPrice);
    const int diamonds = DataManager::I().diamond();
    JoinFromTheMenus();
    FightFromTheBracket(0, 1);
    ASSERT_FALSE(GameManager::I().isWin);
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentRewardMenu"; }, 60 * 12));
    Step(30);
    auto* loss = Menu<TournamentRewardMenu>();
    EXPECT_EQ(loss->RoundText->text(), "ROUND 1");
    EXPECT_EQ(loss->TitleText->text(), "YOU LOSE");
    EXPECT_TRUE(loss->Full_REBORN->activeSelf() || loss->Half_REBORN->activeSelf());
    bx::test::ExpectMatchesGolden(surface(), "flow", "tournament_loss", {16, 0.01});
    EXPECT_EQ(TournamentManager::I().GetRound(), 0) << "nothing recorded before the player chooses";

    // The one revival, for Diamonds: the match goes on.
    loss->OnRebornDiamond();
    EXPECT_EQ(DataManager::I().diamond(), diamonds - TournamentRewardMenu::kRebornDiamondPrice);
    Step(2);
    EXPECT_NE(TopMenu(), "TournamentRewardMenu");
    InGameManager::I().playerP1->SetHP(1);
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentRewardMenu"; }, 60 * 60));
    Step(30);
    EXPECT_FALSE(loss->Full_REBORN->activeSelf() || loss->Half_REBORN->activeSelf())
        << "revived once already";
    loss->BackToTournament();
    loss->BackToTournament();  // recorded once
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentMainMenu"; }, 60 * 5));
    EXPECT_EQ(TournamentManager::I().GetRound(), 4);
    EXPECT_EQ(TournamentManager::I().data().ResultList->size(), 33u);
    EXPECT_FALSE(TournamentManager::I().IsPlayerAlive());
    auto* bracket = Menu<TournamentMainMenu>();
    EXPECT_EQ(bracket->action(), TournamentMainMenu::Action::Quit);
    bracket->FightButton->Click();
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "SelectModeMenu"; }, 120));
    EXPECT_FALSE(TournamentManager::I().IsOnTournament());
}

TEST_F(TournamentRunTest, LeavingAMatchFromThePauseMenuCountsAsALoss) {
    Launch();
    JoinFromTheMenus();
    Menu<TournamentMainMenu>()->FightButton->Click();
    ASSERT_TRUE(StepUntil([] { return InGameManager::Exists() && InGameManager::I().fighting(); }, 2400));
    Orvelkit::CanvasManager::Push("PauseMenu");
    Step(2);
    auto* pause = Menu<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    pause->OnExit();
    ASSERT_TRUE(StepUntil([] { return TopMenu() == "TournamentMainMenu"; }, 60 * 5));
    EXPECT_EQ(TournamentManager::I().GetRound(), 4);
    EXPECT_FALSE(TournamentManager::I().IsPlayerAlive());
    EXPECT_EQ(Menu<TournamentMainMenu>()->fightLabel(), "QUIT");
}

}  // namespace
