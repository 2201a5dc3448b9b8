/*
 * Plays whole battles frame by frame on the InGameFixture helpers and checks the match manager at
 * chosen frames. A test calls StartMatch, steps until the battle is up, the fighters act or the
 * results screen shows, and ends a fight on demand with devEndFigher. Steps last 1/60 s, so waits
 * become frame counts: 0.8 s is 48 steps. The battle scene owns match() and hud(), while
 * singletons such as GameManager can outlive a match; tests that loop over separate cases
 * therefore call RestartRun before each one.
 */
#include "match/InGameManager.h"

#include <algorithm>
#include <array>

#include "data/DataManager.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/Hub.h"
#include "match/InGameFixture.h"
#include "match/LoadBattle.h"
#include "match/MapInfo.h"
#include "match/PauseMenu.h"
#include "match/PauseMenuOpener.h"
#include "match/SceneIndex.h"
#include "opponent/NpcControl.h"
#include "platform/core/World.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/AudioManager.h"
#include "skills/camera/CameraControl.h"
#include "ui/DialogManager.h"

namespace match_test {
namespace {

constexpr int kFramesPerSecond = 60;
// The end sequence's two close-ups and the pause before the results screen.
constexpr int kEndSequenceFrames = 3 * 60 + 3 * 60 + 30;

class InGameManagerTest : public InGameFixture {
protected:
    // The object the camera follows alone; null while it frames both fighters.
    bx::GameObject* CloseUpTarget() {
        // A missing camera control gives null too, so null alone does not prove that both fighters
        // are framed; the revival test reads showAllTarget as well.
        CameraControl* cam = match().camControl;
        return cam && !cam->showAllTarget ? world().Resolve(cam->cacheTarget) : nullptr;
    }
    // Steps until the results screen is on top of the menu layer; false after max frames.
    bool StepUntilResults(int max = kEndSequenceFrames + 60) {
        // The menu is checked before each step, so a screen already on top costs no frame, and one
        // that appears on the very last step goes unnoticed. The default limit is 390 + 60 = 450
        // frames, a second more than the end sequence takes.
        for (int i = 0; i < max; ++i) {
            if (stacks().TopMenuName() == "RewardMenu") return true;
            Step();
        }
        return false;
    }
};

TEST_F(InGameManagerTest, TheOpeningRunsItsElevenStepsInOrderWithTheirWaits) {
    StartMatch();
    ASSERT_TRUE(StepUntilBattle());
    EXPECT_EQ(match().playerP1->stateID(), StateID::NullStateID);  // nobody acts before step 11
    // The frame each step began on, counted from step 1; 12: the fighters fight.
    std::array<int, 13> began{};
    // -1 marks a step not seen yet, so the first frame of a step is kept and later ones are
    // ignored. Step 1 gets its 0 by hand, because the loop looks only after its first Step.
    began.fill(-1);
    began[1] = 0;
    bool emptied = false, readyShown = false, fightShown = false;
    // With the waits below, step 10 begins on frame 350 and the fight on frame 398, so the limit
    // of 900 matters only for a match that hangs.
    for (int frame = 1; frame < 900 && !match().fighting(); ++frame) {
        Step();
        const int step = match().openingStep();
        if (began[size_t(step)] < 0) began[size_t(step)] = frame;
        // Both bars must be empty on the same frame. This state and the two banners may pass
        // before the fight starts, so they are caught inside the loop and judged after it.
        if (step == 2 && hud().p1Hub->hpFill() == 0 && hud().p2Hub->hpFill() == 0) emptied = true;
        if (step == 9 && hud().readyImg->activeSelf()) readyShown = true;
        if (step == 10 && hud().fightImg->activeSelf()) fightShown = true;
        if (step < 11) {
            EXPECT_FALSE(hud().PauseBtn->activeSelf()) << "step " << step;
        }
    }
    ASSERT_TRUE(match().fighting());
    // Waits of the steps in frames at 1/60 s; a wait on a condition that already holds costs the
    // frame it is checked on.
    const std::array<int, 9> expected = {
        48,   // 1: 0.8 s
        1,    // 2: the help dialog is not open
        30,   // 3: 0.5 s
        1,    // 4: "EmptyMenu" is on top
        30,   // 5: 0.5 s
        18,   // 6: 0.3 s
        72,   // 7: 1.2 s
        30,   // 8: 0.5 s
        120,  // 9: 2 s
    };
    for (int step = 1; step <= 9; ++step)
        EXPECT_EQ(began[size_t(step + 1)] - began[size_t(step)], expected[size_t(step - 1)])
            << "step " << step;
    // Step 11 can pass within one frame and leave began[11] at -1, so the wait of step 10 is
    // measured up to entry 12: 398 - 350 = 48.
    EXPECT_EQ(began[12] - began[10], 48);  // 10: 0.8 s; step 11 starts the fight in its own frame
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(readyShown);
    EXPECT_TRUE(fightShown);
    EXPECT_TRUE(GameManager::I().HavePlayGame);
    EXPECT_EQ(AudioManager::I().currentMusic, MusicIndex::BATTLE);
    EXPECT_TRUE(hud().PauseBtn->activeSelf());
    EXPECT_FALSE(hud().CheatBar->activeSelf());  // not in developer mode
    EXPECT_NE(match().playerP1->stateID(), StateID::NullStateID);
    EXPECT_NE(match().npcP2->stateID(), StateID::NullStateID);
    EXPECT_FALSE(GlobalGUI::I().loadBattle->shown());
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(InGameManagerTest, TheSecondBattleOpensTheHelpDialogAndTheOpeningHoldsUntilItCloses) {
    // First battle ever: no dialog, and the tutorial flag is set.
    StartMatch(DefaultMatch(), /*helpSeen=*/false);
    ASSERT_TRUE(StepUntilBattle());
    EXPECT_TRUE(GameDataManager::I().ShowControlTutorial());
    EXPECT_FALSE(GameDataManager::I().ShowControlPopup());
    EXPECT_EQ(stacks().CurrentDialogName(), "");
    ASSERT_TRUE(StepUntilFighting());

    // The second (a new world keeps the saved flags): the dialog opens, step 2 holds while it is up.
    RestartWorld();
    StartMatch(DefaultMatch(), /*helpSeen=*/false);
    // Set after StartMatch and before the battle comes up, so the opening finds tutorial true and
    // popup false, the same pair of flags the first battle left behind.
    GameDataManager::I().SetShowControlTutorial(true);
    ASSERT_TRUE(StepUntilBattle());
    EXPECT_TRUE(GameDataManager::I().ShowControlPopup());
    EXPECT_EQ(stacks().CurrentDialogName(), "") << "not under the loading cover";
    for (int i = 0; i < 2 * kFramesPerSecond && stacks().CurrentDialogName().empty(); ++i) Step();
    EXPECT_EQ(stacks().CurrentDialogName(), "HelpDialog");
    EXPECT_EQ(match().openingStep(), 2) << "shown as the cover fades out";
    // Without a dialog step 2 takes a single frame, so five seconds without progress show that the
    // open dialog is what holds it.
    Step(5 * kFramesPerSecond);
    EXPECT_EQ(match().openingStep(), 2);
    DialogManager::Hide();
    Step(kFramesPerSecond);  // it walks out
    EXPECT_EQ(stacks().CurrentDialogName(), "");
    // At least 3, not exactly 3: step 3 lasts only 30 frames, so the opening may have moved
    // further within these 60.
    EXPECT_GE(match().openingStep(), 3);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(InGameManagerTest, AnOpeningWaitThatNeverEndsGivesUpAfterItsTimeoutAndTheFightStarts) {
    StartMatch();
    ASSERT_TRUE(StepUntilBattle());
    stacks().PopAllMenus();  // "EmptyMenu" never comes back to the top: step 4 would hold for good
    const int timeout = int(InGameManager::kOpeningWaitTimeout) * kFramesPerSecond;
    // Steps 1 to 3 take 48 + 1 + 30 = 79 frames, so after 200 the opening has been held in step 4
    // for about two seconds.
    Step(200);
    EXPECT_EQ(match().openingStep(), 4);
    // After step 4 the opening still needs 30 + 18 + 72 + 30 + 120 + 48 = 318 frames, which fit in
    // the 600 added to the timeout.
    ASSERT_TRUE(StepUntilFighting(timeout + 600));
    EXPECT_EQ(logs().Count("gave up waiting for \"EmptyMenu\""), 1u);
}

TEST_F(InGameManagerTest, RevivalsReplayTheOpeningUpToTheLimitWithTheCameraBackOnBothFighters) {
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    // This reference is used through all rounds, so the checks need a revival to bring back the
    // same fighter object and not put a new one in its place.
    BaseCharacter& player = *match().playerP1;
    // Runs one round past the limit. With a limit of three, rounds 1 to 3 end in a revival and
    // round 4 leaves the loop after the refusal.
    for (int round = 1; round <= InGameManager::sMaxReborn + 1; ++round) {
        match().devEndFigher(/*isPlayerWin=*/false);
        ASSERT_TRUE(player.isDead());
        ASSERT_TRUE(StepUntilResults()) << "round " << round;
        EXPECT_FALSE(GameManager::I().isWin);
        EXPECT_NE(CloseUpTarget(), nullptr);  // the end's close-up
        RewardMenu* results = this->results();
        ASSERT_NE(results, nullptr);
        const bool offered = results->Full_REBORN->activeSelf() || results->Half_REBORN->activeSelf();
        if (round > InGameManager::sMaxReborn) {
            EXPECT_FALSE(offered) << "a fourth revival is offered";
            // The refusal must leave the counter unchanged. It also logs an error, the single one
            // that the check after the loop expects.
            EXPECT_FALSE(match().Reborn(1));  // and refused when asked anyway
            EXPECT_EQ(match().RebornCounter, InGameManager::sMaxReborn);
            break;
        }
        ASSERT_TRUE(offered) << "round " << round;
        // The purchase needs its price in hand each round, so the diamonds are added before the
        // button's handler is called.
        DataManager::I().AddDiamond(RewardMenu::kRebornDiamondPrice);
        results->OnRebornDiamond();
        EXPECT_EQ(match().RebornCounter, round);
        EXPECT_FALSE(player.isDead());
        // The share of the maximum is worked out in float and then cut to a whole number, so a
        // product of 62.5 would give 62 and not 63.
        EXPECT_EQ(player.HP(), int32_t(float(player.maxHP) * RewardMenu::kRebornDiamondHp));
        EXPECT_EQ(CloseUpTarget(), nullptr) << "the camera still follows one fighter after revival " << round;
        EXPECT_TRUE(match().camControl->showAllTarget);
        EXPECT_FALSE(hud().loseImg->activeSelf());  // the results screen cleared the end banners
        // The whole opening again, ready banner included.
        bool readyShown = false;
        for (int i = 0; i < 900 && !match().fighting(); ++i) {
            Step();
            readyShown = readyShown || hud().readyImg->activeSelf();
        }
        ASSERT_TRUE(match().fighting());
        EXPECT_TRUE(readyShown);
    }
    EXPECT_EQ(Errors(), 1u) << ErrorLines();  // the refused fourth revival
}

TEST_F(InGameManagerTest, TheEndCloseUpsFrameTheLoserThenTheWinner) {
    struct Case {
        bool playerWins;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.playerWins ? "player wins" : "opponent wins");
        RestartRun();
        StartMatch();
        ASSERT_TRUE(StepUntilFighting());
        bx::GameObject* winner = &(c.playerWins ? match().playerP1 : match().npcP2)->gameObject();
        bx::GameObject* loser = &(c.playerWins ? match().npcP2 : match().playerP1)->gameObject();
        match().devEndFigher(c.playerWins);
        EXPECT_FALSE(hud().PauseBtn->activeSelf());
        // The player's win shows the fallen opponent first; the player's loss the fallen player.
        bx::GameObject* first = c.playerWins ? loser : &match().playerP1->gameObject();
        bx::GameObject* second = c.playerWins ? winner : &match().npcP2->gameObject();
        Step(1);
        EXPECT_EQ(CloseUpTarget(), first);
        // One frame plus 180 makes 181, just past the first close-up of 180 frames and well before
        // the second ends, around frame 360.
        Step(3 * kFramesPerSecond);
        EXPECT_EQ(CloseUpTarget(), second);
        EXPECT_EQ(GameManager::I().isWin, c.playerWins);
        EXPECT_EQ(c.playerWins ? hud().winImg->activeSelf() : hud().loseImg->activeSelf(), true);
        ASSERT_TRUE(StepUntilResults());
        EXPECT_FALSE(hud().winImg->activeSelf() || hud().loseImg->activeSelf());  // the results hide them
    }
}

TEST_F(InGameManagerTest, ContinueLeavesForTheMenuSceneWhoseEnterPlaysTheSameMatchAgain) {
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    const int opponent = GameManager::I().npc;
    match().devEndFigher(/*isPlayerWin=*/true);
    ASSERT_TRUE(StepUntilResults());
    EXPECT_TRUE(GameManager::I().isWin);
    ASSERT_NE(results(), nullptr);
    results()->OnClaim();
    Step(60);
    EXPECT_EQ(world().scenes().activeScene(), SceneIndex::MainScene);
    // The manager has gone with the battle scene, so match() is not used again until the rematch
    // is being fought.
    EXPECT_FALSE(InGameManager::Exists());
    EXPECT_EQ(standIns().menuCount(), 0u);
    EXPECT_EQ(stacks().TopMenuName(), "");
    EXPECT_EQ(AudioManager::I().currentMusic, MusicIndex::MAIN);
    bx::GameObject* menu = world().Find("MainMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GetComponent<StandInScreen>()->Choose("FIGHT AGAIN"));
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_EQ(world().scenes().activeScene(), SceneIndex::Battle);
    EXPECT_EQ(GameManager::I().npc, opponent);
    EXPECT_EQ(match().RebornCounter, 0);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(InGameManagerTest, ThePauseButtonOpensThePauseMenuWhichHoldsTheFightUntilResumed) {
    StartMatch();
    ASSERT_TRUE(StepUntilBattle());
    EXPECT_FALSE(match().CanPause());  // not during the opening
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_TRUE(match().CanPause());
    bx::Button* pause = hud().PauseBtn->GetComponent<bx::Button>();
    ASSERT_NE(pause, nullptr);
    pause->Click();
    EXPECT_EQ(stacks().TopMenuName(), "PauseMenu");
    // PauseMenu is already on top, so this call serves to get its object. A single OnResume must
    // still bring EmptyMenu back to the top afterwards.
    PauseMenu* menu = PauseMenuOpener::OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(world().timeScale(), 0);
    const bx::Vec3 at = match().npcP2->gameObject().position();
    // Compared for exact equality below: at a time scale of 0 the 120 steps must add nothing at
    // all to the game time.
    const double time = world().time().time;
    Step(120);
    EXPECT_EQ(world().time().time, time);  // routines and fighters hold
    EXPECT_EQ(match().npcP2->gameObject().position(), at);
    menu->OnResume();
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(stacks().TopMenuName(), "EmptyMenu");
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(InGameManagerTest, ExitingFromThePauseMenuLeavesForTheMenuScene) {
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    hud().OnPause();
    PauseMenu* menu = PauseMenuOpener::OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->OnExit();
    // Read before any further step, so OnExit itself must set time running again; the scene change
    // is given the 60 frames that follow.
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(GameManager::I().defaultMenu, "SelectModeMenu");
    EXPECT_EQ(AudioManager::I().currentMusic, MusicIndex::MAIN);
    EXPECT_EQ(standIns().interstitialsShown(), 1);
    Step(60);
    EXPECT_EQ(world().scenes().activeScene(), SceneIndex::MainScene);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(InGameManagerTest, TheFirstFightEndOfAProfileShowsNoInterstitialAndEveryLaterOneDoes) {
    DataManager::I();  // a fresh profile
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    match().devEndFigher(/*isPlayerWin=*/false);
    ASSERT_TRUE(StepUntilResults());
    EXPECT_EQ(standIns().interstitialsShown(), 0);
    EXPECT_TRUE(DataManager::I().saveData.MatchAdsActive);
    ASSERT_NE(results(), nullptr);
    DataManager::I().AddDiamond(RewardMenu::kRebornDiamondPrice);
    // The revival gives the same match a second end, so no new match is needed. Buying it must not
    // show an interstitial either, or the final count would be 2.
    results()->OnRebornDiamond();
    ASSERT_TRUE(StepUntilFighting());
    match().devEndFigher(/*isPlayerWin=*/true);
    ASSERT_TRUE(StepUntilResults());
    EXPECT_EQ(standIns().interstitialsShown(), 1);
}

TEST_F(InGameManagerTest, AWonTutorialMatchGoesStraightToTheMainMenuAndALostOneToTheResults) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        RestartRun();
        StartMatch();
        GameManager::I().IsTutorialMatch = true;
        ASSERT_TRUE(StepUntilFighting());
        match().devEndFigher(won);
        // A fixed 390 + 40 = 430 frames instead of StepUntilResults, because a won tutorial goes
        // to the main menu without the results screen, and that helper would run to its limit and
        // fail.
        Step(kEndSequenceFrames + 40);
        if (won) {
            EXPECT_FALSE(GameManager::I().IsTutorialMatch);
            EXPECT_EQ(GameManager::I().defaultMenu, "MainMenu");
            EXPECT_EQ(world().scenes().activeScene(), SceneIndex::MainScene);
        } else {
            EXPECT_TRUE(GameManager::I().IsTutorialMatch);
            EXPECT_EQ(stacks().TopMenuName(), "RewardMenu");
        }
    }
}

TEST_F(InGameManagerTest, TheNextSurvivalOpponentComesInAboveTheBeatenOneWithoutAStageReload) {
    struct Case {
        const char* name;
        bool nearCeiling;  // the beaten opponent lies just below the ceiling: the newcomer is clipped
    };
    for (const Case c : {Case{"on the ground", false}, Case{"under the ceiling", true}}) {
        SCOPED_TRACE(c.name);
        RestartRun();
        MatchSettings survival = DefaultMatch();
        survival.mode = GameMode::SURVIVAL;
        StartMatch(survival);
        ASSERT_TRUE(StepUntilFighting());
        // These pointers are kept to compare identities later: a reload would build a new manager,
        // stage and player.
        InGameManager* manager = &match();
        MapInfo* stage = manager->currentMap;
        BaseCharacter* player = manager->playerP1;
        BaseCharacter* beaten = manager->npcP2;
        // Read before the fight ends, because npc holds the newcomer's index afterwards.
        const int beatenIndex = GameManager::I().npc;
        const int32_t playerHp = player->HP();
        match().devEndFigher(/*isPlayerWin=*/true);
        const StageBounds bounds = stage->stageBounds();
        // The newcomer appears 1 s (camera) + 3 s later.
        int frames = 0;
        bx::Vec3 beatenAt;
        while (match().npcP2 == beaten && frames < 10 * kFramesPerSecond) {
            // The body is put back on each frame, as a single placement would leave it free to
            // drift from the ceiling during the four seconds. It lies 4 below sky, so a newcomer
            // at full kNewcomerHeight above it would end up past the ceiling and has to be placed
            // lower.
            if (c.nearCeiling)
                beaten->gameObject().SetPosition({beaten->gameObject().position().x, bounds.sky - 4, 0});
            // Read just before the step, so after the loop it holds where the body lay going into
            // the frame that brought the newcomer.
            beatenAt = beaten->gameObject().position();
            Step();
            ++frames;
        }
        ASSERT_NE(match().npcP2, beaten);
        EXPECT_NEAR(frames, 4 * kFramesPerSecond, 2);
        BaseCharacter* newcomer = match().npcP2;
        const bx::Vec3 at = newcomer->gameObject().position();
        EXPECT_FLOAT_EQ(at.x, beatenAt.x);
        if (c.nearCeiling) {
            EXPECT_LT(at.y, beatenAt.y + InGameManager::kNewcomerHeight);
            EXPECT_LE(at.y, bounds.sky);
        } else {
            EXPECT_FLOAT_EQ(at.y, beatenAt.y + InGameManager::kNewcomerHeight);
        }
        EXPECT_EQ(GameManager::I().arcadeLastEnemy, std::vector<int>{beatenIndex});
        EXPECT_NE(GameManager::I().npc, beatenIndex);
        EXPECT_EQ(newcomer->_oppenent, player);
        EXPECT_EQ(player->_oppenent, newcomer);
        // Same match manager, stage and player: nothing was reloaded.
        EXPECT_EQ(&match(), manager);
        EXPECT_EQ(match().currentMap, stage);
        EXPECT_EQ(match().playerP1, player);
        EXPECT_EQ(player->HP(), playerHp);
        EXPECT_EQ(world().scenes().activeScene(), SceneIndex::Battle);
        // The old body goes a second later; the newcomer fights 3 s after that.
        Step(kFramesPerSecond + 1);
        // The beaten fighter may be destroyed by now, so its pointer is compared as an address and
        // not read through.
        EXPECT_TRUE(world().components().end() ==
                    std::find(world().components().begin(), world().components().end(), beaten));
        // 61 frames after appearing the newcomer must still be idle. The 180 that follow make 241,
        // one more than the 60 + 180 it waits.
        EXPECT_EQ(newcomer->stateID(), StateID::NullStateID);
        Step(3 * kFramesPerSecond);
        EXPECT_NE(newcomer->stateID(), StateID::NullStateID);
        EXPECT_EQ(Errors(), 0u) << ErrorLines();
    }
}

TEST_F(InGameManagerTest, ChoicesOutOfTheTablesAreRefusedOrFallBackToFighterZero) {
    struct Case {
        const char* name;
        int player, npc, map;
        const char* error;  // null: built, with fighter 0 on the player's side
    };
    // The tables have to be loaded first, because the count that the last row uses is read from
    // them.
    FighterSandbox::LoadTables();
    // One past the last valid index: with 12 records the fighters are 0 to 11 and this is 12.
    const int count = int(ConfigDataManager::configFighter->records.size());
    const Case cases[] = {
        {"unknown player's fighter", -1, 2, 0, "GameManager.player is -1: not a fighter"},
        {"unknown opponent", 0, -1, 0, "GameManager.npc is -1: not a fighter"},
        {"stage past the table", 0, 2, 99, "GameManager.map 99 is not a stage"},
        {"the random choice reaching the match", count, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t errorsBefore = Errors();
        RestartRun();
        MatchSettings s = DefaultMatch();
        s.player = c.player;
        s.npc = c.npc;
        s.map = c.map;
        StartMatch(s);
        if (!c.error) {
            ASSERT_TRUE(StepUntilBattle());
            EXPECT_EQ(
                match().playerP1->currentPowerData()->fighterName,
                CharacterInfoLibrary::Load(ConfigDataManager::configFighter->records[0].GetLevelData()[0])
                    ->fighterName);
            EXPECT_EQ(Errors(), errorsBefore) << ErrorLines();
            continue;
        }
        Step(60);
        EXPECT_EQ(logs().Count(c.error), 1u) << ErrorLines();
        EXPECT_EQ(logs().Count("the match could not be built"), 1u);
        Step(60);
        EXPECT_EQ(world().scenes().activeScene(), SceneIndex::MainScene);  // back to the menu, no crash
        // The message that the match could not be built is common to the refused rows, so clearing
        // the log lets the next row count it from zero again.
        logs().Clear();
    }
}

TEST_F(InGameManagerTest, TheLoadingOverlayCountsWholePercentagesFromZeroWithItsBar) {
    StartMatch();
    LoadBattle& loader = *GlobalGUI::I().loadBattle;
    EXPECT_TRUE(loader.shown());
    EXPECT_EQ(loader.progressTx->text(), "0%");
    EXPECT_FLOAT_EQ(loader.progressBar->fillAmount, 0);
    std::vector<int> seen;
    for (int i = 0; i < 60 && loader.percent() < 100; ++i) {
        Step();
        // A value is stored only when it differs from the last one, so a sorted list means the
        // percentage rose and never stepped back.
        if (seen.empty() || seen.back() != loader.percent()) seen.push_back(loader.percent());
        EXPECT_EQ(loader.progressTx->text(), std::to_string(loader.percent()) + "%");
        EXPECT_FLOAT_EQ(loader.progressBar->fillAmount, float(loader.percent()) / 100.0f);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(stacks().TopMenuName(), "EmptyMenu");  // the callback ran once the overlay covered the screen
    ASSERT_TRUE(StepUntilBattle());
    // Step 1 waits 48 frames and the 0.3 s fade takes 18; the extra frame lets the fade finish.
    Step(48 + 19);  // step 2 fades it out over 0.3 s
    EXPECT_FALSE(loader.shown());
}

}  // namespace
}  // namespace match_test
