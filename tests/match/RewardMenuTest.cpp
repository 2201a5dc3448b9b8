// The results screen at the end of a fight: the Zeni paid once for each kind of result (doubled
// only by a watched advertisement) and found in the stored profile afterwards, the revival offer
// and its prices, the daily missions counted once per match, and the rating prompt over a win.
#include "match/RewardMenu.h"

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/ConfigTables.h"
#include "match/InGameFixture.h"
#include "platform/ads/StandInAdProvider.h"
#include "platform/input/Pointer.h"
#include "platform/remote/UrlOpener.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/Q_InterfaceRemote.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/PromptDialog.h"
#include "ui/RewardedAds.h"

namespace match_test {
namespace {

constexpr int kEndFrames = 3 * 60 + 3 * 60 + 30 + 60;  // the end close-ups and the pause before the results

class RewardMenuTest : public InGameFixture {
protected:
    void SetUp() override {
        InGameFixture::SetUp();
        StandInAds() = StandInRewardedAds{};
    }
    void TearDown() override {
        StandInAds() = StandInRewardedAds{};
        InGameFixture::TearDown();
    }
    // A new run into a fight of the mode; survival with `beaten` opponents recorded.
    void Fight(GameMode mode, int beaten = 0) {
        RestartRun();
        // A rating prompt brings the game's service object, whose ads would take over from the
        // stand-in ones once loaded (after real time): they never get ready here.
        bx::Preferences::Shared().SetString(bx::ads::StandInAdSettings::kPreferenceKey, "none");
        MatchSettings s = DefaultMatch();
        s.mode = mode;
        StartMatch(s);
        ASSERT_TRUE(StepUntilFighting());
        GameManager::I().arcadeLastEnemy.assign(size_t(beaten), 5);
    }
    // Ends the fight and steps until the results screen shows.
    void EndAndShowResults(bool playerWins) {
        match().devEndFigher(playerWins);
        for (int i = 0; i < kEndFrames && !results(); ++i) Step();
        ASSERT_NE(results(), nullptr);
    }
    static int Reward(GameMode mode) {
        ConfigDataManager::LoadAll();
        return ConfigDataManager::configGameMode->GetRecord(int(mode) + 6 * int(GameDifficult::MEDIUM))
            ->reward;
    }
    static MessageWithOptionDialog* OfferDialog() {
        return dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
    }
    // The profile as stored on disk, read afresh.
    static GameSaveData StoredProfile() {
        bx::Preferences stored(bx::Preferences::Shared().File());
        auto profile = GameSaveData::Parse(stored.GetString(DataManager::kProfileKey), "test",
                                           DateTimeHelper::GetClock());
        return profile.value_or(GameSaveData{});
    }
    static bool Shown(bx::Button* b) { return b && b->gameObject().activeInHierarchy(); }
};

TEST_F(RewardMenuTest, ClaimPaysTheRewardOnceIntoTheStoredProfileForEachKindOfResult) {
    enum class Ad { None, Watched, Failed };
    struct Case {
        const char* name;
        GameMode mode;
        bool win;
        int beaten;
        Ad ad;
        int multiple;  // of the mode's reward, in halves: 2 = R
    };
    const std::vector<Case> cases{
        {"arcade win, no advertisement", GameMode::ARCADE, true, 0, Ad::None, 2},
        {"versus win, advertisement watched", GameMode::VERSUS, true, 0, Ad::Watched, 4},
        {"versus win, advertisement not finished", GameMode::VERSUS, true, 0, Ad::Failed, 2},
        {"survival, all five beaten", GameMode::SURVIVAL, true, 4, Ad::None, 12},
        {"survival, defeat after one", GameMode::SURVIVAL, false, 1, Ad::None, 1},
        {"survival, defeat after three, doubled", GameMode::SURVIVAL, false, 3, Ad::Watched, 16},
        {"arcade defeat", GameMode::ARCADE, false, 0, Ad::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight(c.mode, c.beaten);
        StandInAds().ready = c.ad != Ad::None;
        StandInAds().watched = c.ad == Ad::Watched;
        EndAndShowResults(c.win);
        RewardMenu& menu = *results();
        const int before = DataManager::I().zeni();
        const int reward = Reward(c.mode);
        const int expected =
            c.mode == GameMode::SURVIVAL && c.multiple == 1 ? reward / 2 : reward * c.multiple / 2;
        if (c.multiple == 0) {
            EXPECT_FALSE(Shown(menu.ClaimButton));
            EXPECT_TRUE(Shown(menu.MainMenuButton));
            menu.OnMainMenu();
        } else {
            ASSERT_TRUE(Shown(menu.ClaimButton));
            menu.ClaimButton->Click();
            menu.ClaimButton->Click();  // a second click pays nothing more
            if (c.ad != Ad::None) {
                MessageWithOptionDialog* offer = OfferDialog();
                ASSERT_NE(offer, nullptr);
                offer->OnOption();
                menu.OnClaim();  // the offer cannot be opened a second time
                EXPECT_EQ(OfferDialog(), nullptr);
                EXPECT_EQ(menu.X2Obj->activeSelf(), c.ad == Ad::Watched);  // "x2" only when doubled
                const std::string single = " " + std::to_string(expected);
                EXPECT_EQ(menu.RewardAmountText->text(),
                          c.ad == Ad::Watched ? " " + std::to_string(expected / 2) + "x2" : single);
            }
        }
        EXPECT_EQ(DataManager::I().zeni() - before, expected);
        Step(3 * 60);  // past the doubled reward's wait: the menus
        EXPECT_FALSE(InGameManager::Exists());
        EXPECT_EQ(DataManager::I().zeni() - before, expected);
        EXPECT_EQ(StoredProfile().zeni, DataManager::I().zeni());
    }
}

TEST_F(RewardMenuTest, TheResultsShownTwiceForOneFightPayOnce) {
    Fight(GameMode::ARCADE);
    EndAndShowResults(true);
    const int before = DataManager::I().zeni();
    StandInAds().ready = true;
    StandInAds().deferred = true;  // the advertisement is still playing
    results()->OnClaim();
    ASSERT_NE(OfferDialog(), nullptr);
    OfferDialog()->OnOption();
    StandInAds().Finish(true);
    EXPECT_EQ(DataManager::I().zeni() - before, 2 * Reward(GameMode::ARCADE));
    // The screen pushed again before it leaves: no claim, nothing paid.
    stacks().PushMenu("RewardMenu");
    ASSERT_NE(results(), nullptr);
    EXPECT_FALSE(Shown(results()->ClaimButton));
    results()->OnClaim();
    EXPECT_EQ(DataManager::I().zeni() - before, 2 * Reward(GameMode::ARCADE));
}

TEST_F(RewardMenuTest, WinsOneFourSevenAndTenOpenTheRatingPromptOverTheResultsAndTheThirteenthDoesNot) {
    struct Case {
        int occasion;  // the won match's number among the occasions (a defeat is none)
        bool win;
        bool prompt;
        int counterAfter;
    };
    const Case cases[] = {
        {1, true, true, 1},   {2, true, false, 2},   {4, true, true, 4},    {7, true, true, 7},
        {10, true, true, 10}, {12, true, false, 12}, {13, true, false, 12}, {1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.occasion) + (c.win ? " win" : " defeat"));
        Fight(GameMode::ARCADE);
        DataManager::I().saveData.ratingCounter = c.occasion - 1;
        EndAndShowResults(c.win);
        EXPECT_EQ(DialogManager::IsShown(DialogIndex::RatingDialog), c.prompt);
        EXPECT_EQ(StoredProfile().ratingCounter, c.counterAfter);
        if (c.prompt) {
            auto* prompt = dynamic_cast<PromptDialog*>(DialogManager::CurrentDialog());
            ASSERT_NE(prompt, nullptr);
            prompt->OnNo();  // later: the counter stays as the occasion left it
            EXPECT_FALSE(DialogManager::IsShown(DialogIndex::RatingDialog));
            EXPECT_EQ(DataManager::I().saveData.ratingCounter, c.counterAfter);
        }
        if (!c.win) continue;
        // The way on is as before: Claim pays and the menus follow.
        const int before = DataManager::I().zeni();
        results()->ClaimButton->Click();
        EXPECT_EQ(DataManager::I().zeni() - before, Reward(GameMode::ARCADE));
        Step(60);
        EXPECT_FALSE(InGameManager::Exists());
    }
}

TEST_F(RewardMenuTest, ThePromptOverTheResultsTakesTheMouseAndKeysAndRatingOpensTheStorePageOnce) {
    Fight(GameMode::ARCADE);  // a new run: set what it reads after it
    bx::RecordingUrlOpener opened;
    bx::SetUrlOpener(&opened);
    bx::Preferences::Shared().SetString(world_prefs::kStorePage, "https://store.example/brawlix");
    DataManager::I().saveData.ratingCounter = 3;
    EndAndShowResults(true);
    ASSERT_TRUE(DialogManager::IsShown(DialogIndex::RatingDialog));
    Step(30);                                        // walked in
    const auto click = [this](bx::Button* button) {  // the mouse, pressed and released on the button
        const bx::Vec2 at = button->gameObject().GetComponent<bx::RectTransform>()->screenRect().center();
        bx::PointerRouter::Shared().Dispatch({-1, bx::PointerPhase::Down, at});
        Step();
        bx::PointerRouter::Shared().Dispatch({-1, bx::PointerPhase::Up, at});
        Step();
    };
    const int before = DataManager::I().zeni();
    click(results()->ClaimButton);  // under the prompt: the prompt keeps the click
    EXPECT_EQ(DataManager::I().zeni(), before);
    ASSERT_TRUE(DialogManager::IsShown(DialogIndex::RatingDialog));
    MenuFocus& focus = MenuFocus::I();
    for (int i = 0; i < 4 && !(focus.focused() && focus.focused()->gameObject().name() == "YES"); ++i)
        focus.Run(MenuFocus::Command::Next);
    ASSERT_NE(focus.focused(), nullptr);
    ASSERT_EQ(focus.focused()->gameObject().name(), "YES");
    focus.Run(MenuFocus::Command::Press);
    EXPECT_FALSE(DialogManager::IsShown(DialogIndex::RatingDialog));
    EXPECT_EQ(opened.opened, std::vector<std::string>{"https://store.example/brawlix"});
    EXPECT_EQ(StoredProfile().ratingCounter, kRatingCounterDone);
    // Answered and gone: Claim takes the mouse and pays as before.
    Step(30);
    click(results()->ClaimButton);
    EXPECT_EQ(DataManager::I().zeni() - before, Reward(GameMode::ARCADE));
    Step(60);
    EXPECT_FALSE(InGameManager::Exists());
    EXPECT_EQ(opened.opened.size(), 1u);
    bx::SetUrlOpener(nullptr);
}

TEST_F(RewardMenuTest, TheRevivalIsOfferedUntilTheLimitForDiamondsOrAnAdvertisement) {
    Fight(GameMode::ARCADE);
    DataManager::I().saveData.diamond = 4;
    int half = 0;
    for (int round = 0; round <= InGameManager::sMaxReborn; ++round) {
        SCOPED_TRACE(round);
        EndAndShowResults(false);
        RewardMenu& menu = *results();
        const bool offered = menu.Full_REBORN->activeSelf() || menu.Half_REBORN->activeSelf();
        EXPECT_NE(menu.Full_REBORN->activeSelf() && menu.Half_REBORN->activeSelf(), true);
        EXPECT_EQ(offered, round < InGameManager::sMaxReborn);
        EXPECT_TRUE(Shown(menu.MainMenuButton));
        if (!offered) break;
        half += menu.Half_REBORN->activeSelf() ? 1 : 0;
        if (round == 0) {
            menu.OnRebornDiamond();  // 4 Diamonds: refused, the screen stays
            EXPECT_EQ(DataManager::I().diamond(), 4);
            EXPECT_EQ(results(), &menu);
            EXPECT_EQ(match().RebornCounter, 0);
            DialogManager::Hide();
            DataManager::I().saveData.diamond = 5;
            menu.OnRebornDiamond();
            EXPECT_EQ(DataManager::I().diamond(), 0);
        } else if (round == 1) {
            menu.OnRebornAds();  // none ready: the screen stays
            EXPECT_EQ(match().RebornCounter, 1);
            EXPECT_EQ(StandInAds().reloads, 1);
            DialogManager::Hide();
            StandInAds().ready = true;
            menu.OnRebornAds();
            EXPECT_EQ(DataManager::I().GetDailyMission(RewardMenu::kMissionRebornAds).number(), 1);
        } else {
            DataManager::I().saveData.diamond = 5;
            menu.OnRebornDiamond();
        }
        EXPECT_EQ(match().RebornCounter, round + 1);
        EXPECT_FALSE(match().playerP1->isDead());
        ASSERT_TRUE(StepUntilFighting());
    }
    EXPECT_LE(half, InGameManager::sMaxReborn);
    // Each defeat of the match was counted once for the arcade's daily mission, not once per showing.
    EXPECT_EQ(DataManager::I().GetDailyMission(RewardMenu::kMissionArcade).number(), 1);
}

TEST_F(RewardMenuTest, AnUnfinishedRevivalAdvertisementLeavesForTheMenus) {
    Fight(GameMode::VERSUS);
    EndAndShowResults(false);
    StandInAds().ready = true;
    StandInAds().watched = false;
    results()->OnRebornAds();
    EXPECT_EQ(DataManager::I().GetDailyMission(RewardMenu::kMissionRebornAds).number(), 0);
    Step(60);
    EXPECT_FALSE(InGameManager::Exists());
    EXPECT_EQ(DataManager::I().GetDailyMission(RewardMenu::kMissionVersus).number(), 1);
}

TEST_F(RewardMenuTest, AReplaySpendsTheBoostersAndTheTrialItCarriesOver) {
    Fight(GameMode::ARCADE);
    GameManager& game = GameManager::I();
    DataManager& profile = DataManager::I();
    game.BoostHp = true;
    game.BoostKi = true;
    profile.saveData.boostHp = 1;  // one charge left for the replay
    profile.saveData.boostKi = 0;  // none
    const std::string name = ConfigDataManager::configFighter->records[size_t(game.player)].name;
    std::erase(profile.saveData.unlockCharacter, name);  // the match was a trial
    GameDataManager::I().record().TrialTimeRemain = 1;
    EndAndShowResults(true);
    results()->OnReplay();
    EXPECT_EQ(profile.saveData.boostHp, 0);
    EXPECT_TRUE(game.BoostHp);
    EXPECT_FALSE(game.BoostKi);
    EXPECT_EQ(GameDataManager::I().record().TrialTimeRemain, 0);
    EXPECT_EQ(game.defaultMenu, "PrepareFightMenu");

    // No trial left: the replay goes back to the selection instead.
    Step(60);
    GameDataManager::I().record().TrialTimeRemain = 0;
    MatchSettings s = DefaultMatch();
    StartMatch(s);
    ASSERT_TRUE(StepUntilFighting());
    std::erase(profile.saveData.unlockCharacter, name);
    EndAndShowResults(false);
    results()->OnReplay();
    EXPECT_EQ(game.defaultMenu, "SelectModeMenu");
}

}  // namespace
}  // namespace match_test
