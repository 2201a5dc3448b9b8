// The daily task panel and the login reward as the main menu shows them: progress, claims and
// their one save, the two rewarded-ad options, rows without a task, and the login dialog after
// the first fight. The open panel and the dialog are compared with committed references;
// regenerate them with
//   BRAWLIX_UPDATE_GOLDEN=1 ./flow_tests --gtest_filter='DailyScreens.*'
// and look at tests/golden/flow/daily_*.png before committing them.
#include "flow/DailyTaskPanel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/DailyRewardManager.h"
#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "flow/BootFixture.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/MainMenu.h"
#include "match/GlobalGUI.h"
#include "match/LoadBattle.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "support/GoldenImage.h"
#include "ui/DailyRewardDialog.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"
#include "ui/MessageDialog.h"
#include "ui/RewardedAds.h"

namespace {

using data::kTicksPerDay;

class DailyScreens : public brawlix::test::BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        StandInAds().pinned = true;
        // Reset before the boot and again in TearDown, so that login reward state does not pass
        // from one test to the next.
        DailyRewardManager::ResetInstance();
        ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
        panel = mainMenu->DailyTaskPanel;
        ASSERT_NE(panel, nullptr);
        // BootFixture's TearDown sets this pointer back to nullptr.
        SetRewardedAds(&StandInAds());  // the test decides what the ads do
    }
    void TearDown() override {
        // Assigning a fresh object puts the flags and counts a test changed back to their
        // defaults, pinned included, which is why pinned is set again afterwards.
        StandInAds() = StandInRewardedAds{};
        StandInAds().pinned = true;
        DailyRewardManager::ResetInstance();
        BootFixture::TearDown();
    }
    GameSaveData& save() { return DataManager::I().saveData; }
    DailyTaskItem& Row(int i) { return panel->dailyTaskList.at(size_t(i)); }
    // Returns an empty string when the message dialog is not the current one, so expecting ""
    // means expecting no message.
    std::string Message() {
        if (DialogManager::GetCurrentDialog() != DialogIndex::MessageDialog) return "";
        auto* dialog = world().FindComponent<MessageDialog>();
        return dialog && dialog->msg ? dialog->msg->text() : "";
    }
    void CloseDialogs() {
        // The frames after each HideDialog let the dialog finish closing before the current one is
        // asked for again. The loop ends only when none is left.
        while (DialogManager::GetCurrentDialog() != DialogIndex::None) {
            DialogManager::HideDialog();
            Step(20);
        }
    }
    // Progress on every task to its target.
    void CompleteAll() {
        // Task 5, which otherwise moves forward when other tasks are claimed, is brought to its
        // target directly as well.
        for (const auto& record : ConfigDataManager::configDailyMission->records) {
            DataManager::I().UpdateDailyMission(record.id, record.target);
        }
    }
    // The profile as the next run reads it.
    GameSaveData Stored() {
        // Reads the text held in Preferences and not the live profile, so a change that was never
        // saved shows up as missing. The result is dereferenced unchecked, so a readable profile
        // must already have been stored.
        return *GameSaveData::Parse(bx::Preferences::Shared().GetString(DataManager::kProfileKey), "test",
                                    DateTimeHelper::GetClock());
    }

    DailyTaskPanel* panel = nullptr;
};

TEST_F(DailyScreens, RowsShowProgressCappedAtTheTargetAndClaimOncePayingWithTheClaimCounted) {
    // Task 1: versus 3 for 300 Zeni; task 4: 2 for 5 Diamonds.
    DataManager::I().UpdateDailyMission(1, 5);  // past its target
    // One short of its target of 2, so row 3 must show progress without offering a claim.
    DataManager::I().UpdateDailyMission(4, 1);
    // True as soon as one row can be claimed: task 1 is complete here, task 4 is not.
    EXPECT_TRUE(panel->CheckDailyTask());
    panel->Open();
    EXPECT_EQ(Row(0).LBL_TASK_PROGRESS->text(), "Progress: 3/3");
    EXPECT_EQ(Row(3).LBL_TASK_PROGRESS->text(), "Progress: 1/2");
    EXPECT_TRUE(Row(0).BTN_CLAIM->interactable);
    EXPECT_FALSE(Row(3).BTN_CLAIM->interactable);
    EXPECT_TRUE(Row(0).OBJ_ZENIE->activeSelf());
    EXPECT_FALSE(Row(0).OBJ_DIAMOND->activeSelf());
    EXPECT_TRUE(Row(3).OBJ_DIAMOND->activeSelf());
    EXPECT_EQ(Row(0).LBL_REWARD->text(), "x300");

    // The balances are taken before any claim, so the checks measure the payment alone, whatever a
    // new profile starts with.
    const int zeni = save().zeni;
    const int diamond = save().diamond;
    // Called directly because the row's button is not interactable, so the refusal has to come
    // from the panel itself.
    panel->OnClaim(3);  // not complete: nothing
    Row(0).BTN_CLAIM->Click();
    panel->OnClaim(0);  // a second claim: nothing
    EXPECT_EQ(save().zeni, zeni + 300);
    EXPECT_EQ(save().diamond, diamond);
    EXPECT_EQ(Row(0).LBL_CLAIM->text(), "CLAIMED");
    EXPECT_FALSE(Row(0).BTN_CLAIM->interactable);
    // OnClaim is tried for an unfinished task and for one already claimed, yet task 5 counts 1:
    // refused claims do not advance it.
    EXPECT_EQ(DataManager::I().GetDailyMission(5).number(), 1);
    // Paid, marked and counted in the stored profile together.
    const GameSaveData stored = Stored();
    EXPECT_EQ(stored.zeni, zeni + 300);
    EXPECT_TRUE(stored.dailyTask.at(1).isClaimed());
    EXPECT_EQ(stored.dailyTask.at(5).number(), 1);
    EXPECT_FALSE(panel->CheckDailyTask()) << "nothing else is claimable";
}

TEST_F(DailyScreens, ATaskPayingAnotherCurrencyIsClaimedForNothing) {
    auto& records = ConfigDataManager::configDailyMission->records;
    // Changes only the table in memory. BootFixture's TearDown clears the tables, so the altered
    // currency does not reach the next test.
    records[1].reward_type = CurrencyType::ADS;
    DataManager::I().UpdateDailyMission(records[1].id, records[1].target);
    panel->CheckDailyTask();
    const int zeni = save().zeni, diamond = save().diamond;
    panel->OnClaim(1);
    EXPECT_EQ(save().zeni, zeni);
    EXPECT_EQ(save().diamond, diamond);
    EXPECT_TRUE(DataManager::I().GetDailyMission(records[1].id).isClaimed());
    EXPECT_FALSE(Row(1).OBJ_ZENIE->activeSelf());
    EXPECT_FALSE(Row(1).OBJ_DIAMOND->activeSelf());
}

TEST_F(DailyScreens, MoreRowsThanTasksHidesTheRestAndNeverReadsPastTheTable) {
    auto& records = ConfigDataManager::configDailyMission->records;
    records.resize(3);
    // Clearing the flag makes the next CheckDailyTask set up the rows again, this time from the
    // shortened table.
    panel->isSetup = false;
    DataManager::I().UpdateDailyMission(4, 10);
    EXPECT_FALSE(panel->CheckDailyTask()) << "task 4 has no row now";
    EXPECT_EQ(panel->RowCount(), 3);
    EXPECT_FALSE(Row(3).root->activeSelf());
    EXPECT_FALSE(Row(4).root->activeSelf());
    const int diamond = save().diamond;
    // With three records, rows 3 and 4 lie past the end and -1 lies before the start. Each call
    // must return without paying.
    panel->OnClaim(3);
    panel->OnClaim(4);
    panel->OnClaim(-1);
    EXPECT_EQ(save().diamond, diamond);
}

// The ad options: nothing changes unless an ad was watched to the end.
TEST_F(DailyScreens, TheDoubleCountsOnlyAWatchedAdAndDoublesLaterClaims) {
    struct Case {
        const char* what;
        bool ready;
        bool watched;
        int viewsBefore;
        const char* message;  // key of the text shown, or empty
        bool doubled;
    };
    // The successful case has to stay last, because the checks after the loop read the double it
    // leaves behind. The limit case has an ad that is ready and would be watched, so only the view
    // count can refuse it.
    const Case cases[] = {
        {"the daily limit reached", true, true, StandInRewardedAds::kMaxViewAdsReward, "NOTIFY_MAX_ADS",
         false},
        {"no ad ready", false, true, 0, "NOTIFY_ADS_NOT_AVAILABLE", false},
        {"closed before the end", true, false, 0, "NOTIFY_ADS_CANCELED", false},
        {"watched to the end", true, true, 3, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A message left open by the previous case would otherwise be read as this one's.
        CloseDialogs();
        save().doubleDailyTaskReward = false;
        save().rewardVideoView = c.viewsBefore;
        StandInAds().ready = c.ready;
        StandInAds().watched = c.watched;
        const int reloads = StandInAds().reloads;
        // The save was just written directly, so the panel is refreshed before the click to match
        // it.
        panel->CheckDailyTask();
        panel->Open();
        panel->BTN_DAILY_TASK_X2->Click();
        Step(2);
        // Tests the first character of the key, so an empty key means no message and AdMessage is
        // not called with it.
        EXPECT_EQ(Message(), *c.message ? AdMessage(c.message) : std::string());
        EXPECT_EQ(save().doubleDailyTaskReward, c.doubled);
        // Only the last case moves the count, from 3 to 4; an ad closed early is not counted as a
        // view.
        EXPECT_EQ(save().rewardVideoView, c.viewsBefore + (c.doubled ? 1 : 0));
        EXPECT_EQ(StandInAds().reloads, reloads + (c.ready ? 0 : 1));
        EXPECT_EQ(panel->BTN_DAILY_TASK_X2->interactable, !c.doubled);
    }
    EXPECT_TRUE(Stored().doubleDailyTaskReward) << "saved";
    EXPECT_EQ(Row(0).LBL_REWARD->text(), "x600");
    // Task 2 pays 300 Zeni: 600 after the double.
    DataManager::I().UpdateDailyMission(2, 3);
    const int zeni = save().zeni;
    panel->OnClaim(1);
    EXPECT_EQ(save().zeni, zeni + 600);
    // The double applies to the payout only: the claim still counts once towards task 5.
    EXPECT_EQ(DataManager::I().GetDailyMission(5).number(), 1);
}

TEST_F(DailyScreens, PressesWhileAnAdPlaysShowNoSecondAdAndTheEndCountsOnce) {
    StandInAds().ready = true;
    // A deferred ad stays on screen until Finish is called, which leaves time for the second
    // press.
    StandInAds().deferred = true;
    panel->CheckDailyTask();
    panel->Open();
    const int views = save().rewardVideoView;
    panel->BTN_DAILY_TASK_X2->Click();
    panel->BTN_DAILY_TASK_X2->Click();
    EXPECT_EQ(StandInAds().shown, 1);
    EXPECT_FALSE(save().doubleDailyTaskReward) << "nothing before the end";
    StandInAds().Finish(true);
    EXPECT_TRUE(save().doubleDailyTaskReward);
    EXPECT_EQ(save().rewardVideoView, views + 1);
}

TEST_F(DailyScreens, TheRefreshWaitsForEveryClaimThenStartsTheDayOverOnce) {
    StandInAds().ready = true;
    // Starts with views counted and the double active, so that the refresh can be seen to clear
    // both.
    save().rewardVideoView = 7;
    save().doubleDailyTaskReward = true;
    CompleteAll();
    panel->CheckDailyTask();
    panel->Open();
    for (int i = 0; i < 4; ++i) panel->OnClaim(i);
    panel->LoadDailyTaskData();
    EXPECT_FALSE(panel->BTN_DAILY_TASK_REFRESH->interactable) << "task 5 is still unclaimed";
    // The button is disabled, so the panel's own check is called directly; no ad being shown
    // proves it refused.
    panel->RefreshTask();
    EXPECT_EQ(StandInAds().shown, 0);
    panel->OnClaim(4);
    EXPECT_TRUE(panel->BTN_DAILY_TASK_REFRESH->interactable);
    panel->BTN_DAILY_TASK_REFRESH->Click();
    EXPECT_EQ(StandInAds().shown, 1);
    EXPECT_TRUE(save().refreshDailyTaskReward);
    EXPECT_FALSE(save().doubleDailyTaskReward);
    // The 7 earlier views are cleared first and the refresh's own ad is counted after that.
    // Without the reset this would be 8, and with the ad counted before the reset it would be 0.
    EXPECT_EQ(save().rewardVideoView, 1);
    EXPECT_EQ(DataManager::I().GetDailyMission(1).number(), 0);
    EXPECT_FALSE(Row(0).BTN_CLAIM->interactable);
    EXPECT_EQ(Row(0).LBL_CLAIM->text(), "CLAIM");
    CompleteAll();
    panel->CheckDailyTask();
    for (int i = 0; i < 5; ++i) panel->OnClaim(i);
    // Every task is claimed again, so only the stored refresh flag keeps this button off. The
    // double can be had a second time because the refresh cleared it.
    EXPECT_FALSE(panel->BTN_DAILY_TASK_REFRESH->interactable) << "once a day";
    EXPECT_TRUE(panel->BTN_DAILY_TASK_X2->interactable);
    EXPECT_TRUE(Stored().refreshDailyTaskReward);
}

TEST_F(DailyScreens, TaskTextsAreInTheChosenLanguageAndFollowASwitch) {
    panel->Open();
    EXPECT_EQ(Row(0).LBL_TASK_DESCRIPTION->text(), "Play 3 Versus matches");
    // Closes the panel, so that the next Open fills in the texts for the newly chosen language.
    mainMenu->OnBack();
    LanguageManager::I().SelectLanguage(Languages::France);
    panel->Open();
    for (int i = 0; i < panel->RowCount(); ++i)
        EXPECT_EQ(Row(i).LBL_TASK_DESCRIPTION->text(), Text("MAIN_DAILY_TASK_" + std::to_string(i + 1)));
    // The loop compares two lookups and would pass if both gave the same untranslated text, so one
    // row is also checked against the literal French.
    EXPECT_EQ(Row(0).LBL_TASK_DESCRIPTION->text(), "Joue 3 combats Versus");
    // A task the language files do not know shows the table's own text.
    mainMenu->OnBack();
    // The text is looked up by the record's id and not by its row, so an id without a translation
    // brings out the fallback.
    ConfigDataManager::configDailyMission->records[0].id = 99;
    ConfigDataManager::configDailyMission->records[0].desciption = "Win one match";
    panel->Open();
    EXPECT_EQ(Row(0).LBL_TASK_DESCRIPTION->text(), "Win one match");
    LanguageManager::I().SelectLanguage(Languages::English);
}

TEST_F(DailyScreens, TheBadgeShowsAClaimableTaskAndTheButtonSlidesThePanel) {
    mainMenu->Init(nullptr);
    EXPECT_FALSE(mainMenu->DailyTaskNotify->activeSelf());
    DataManager::I().UpdateDailyMission(3, 2);
    // Progress alone is not expected to change the badge; the menu works it out again in Init.
    mainMenu->Init(nullptr);
    EXPECT_TRUE(mainMenu->DailyTaskNotify->activeSelf());
    mainMenu->DailyTaskButton->Click();
    EXPECT_FALSE(mainMenu->DailyTaskNotify->activeSelf());
    EXPECT_TRUE(panel->IsOpen);
    EXPECT_TRUE(panel->Ground->activeSelf());
    // Waits out the slide with a small margin, so the picture shows the panel at rest.
    StepSeconds(panel->showTime + 0.2f);
    bx::test::ExpectMatchesGolden(surface(), "flow", "daily_tasks", {16, 0.01});
    mainMenu->OnBack();  // Escape closes the panel first
    EXPECT_FALSE(panel->IsOpen);
    EXPECT_FALSE(panel->Ground->activeSelf());
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    // IsOpen and Ground change at once on closing, but Board is expected to be inactive only when
    // its slide is over.
    StepSeconds(panel->showTime + 0.2f);
    EXPECT_FALSE(panel->Board->activeSelf()) << "closed, its buttons take no keyboard focus";
    mainMenu->DailyTaskButton->Click();
    EXPECT_TRUE(panel->IsOpen);
    EXPECT_TRUE(panel->Board->activeSelf());
    mainMenu->DailyTaskButton->Click();
    EXPECT_FALSE(panel->IsOpen);
}

TEST_F(DailyScreens, TheKeysWalkTheOpenPanelsButtonsOnlyThenTheMenusAgain) {
    DataManager::I().UpdateDailyMission(3, 2);  // one claim button to reach
    mainMenu->Init(nullptr);
    mainMenu->DailyTaskButton->Click();
    StepSeconds(panel->showTime + 0.2f);
    // Gathers the names of the buttons that take focus over a number of presses. Rows share button
    // names, so several claim buttons would show as one entry.
    const auto walk = [](int presses) {
        std::set<std::string> reached;
        for (int i = 0; i < presses; ++i) {
            MenuFocus::I().Run(MenuFocus::Command::Next);
            if (bx::Button* b = MenuFocus::I().focused()) reached.insert(b->gameObject().name());
        }
        return reached;
    };
    // Twelve presses go round the two expected buttons several times, so any other button in the
    // cycle would turn up. The refresh button is absent because tasks are still unclaimed.
    const std::set<std::string> open = walk(12);
    EXPECT_EQ(open, (std::set<std::string>{"BTN_CLAIM", "BTN_DAILY_TASK_X2"}))
        << "not the backdrop, nor the menu buttons under the panel";
    mainMenu->OnBack();
    StepSeconds(panel->showTime + 0.2f);
    const std::set<std::string> closed = walk(8);
    EXPECT_TRUE(closed.count("START") && closed.count("CASINO"));
    EXPECT_FALSE(closed.count("BTN_CLAIM"));
}

TEST_F(DailyScreens, TheLoginRewardWaitsForTheCoverOverTheArrivingMenuToGo) {
    ASSERT_TRUE(GlobalGUI::Exists());
    LoadBattle* cover = GlobalGUI::I().loadMainMenu;
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->canv, nullptr);
    cover->canv->gameObject().SetActive(true);  // still fading off the arriving menu
    GameManager::I().HavePlayGame = true;
    mainMenu->mShowCounter = 0;
    mainMenu->Init(nullptr);
    // The same wait is enough for the dialog to open once the cover is gone, so nothing appearing
    // here means it is being held back.
    Step(30);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None) << "not opened under the cover";
    cover->canv->gameObject().SetActive(false);
    // Init is not called again: the waiting reward has to open by itself when the cover goes.
    Step(30);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::DailyRewardDialog);
}

TEST_F(DailyScreens, TheFirstReturnFromAFightOffersTheFirstLoginStepAndTheClaimPaysIt) {
    ASSERT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None) << "nothing on the first day";
    // The boot reached the menu without a fight and no dialog came up, so the flag is set by hand
    // instead of playing a match.
    GameManager::I().HavePlayGame = true;
    mainMenu->mShowCounter = 0;
    mainMenu->Init(nullptr);
    Step(30);
    ASSERT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::DailyRewardDialog);
    auto* dialog = world().FindComponent<DailyRewardDialog>();
    ASSERT_NE(dialog, nullptr);
    // The lists count from 0 while the labels count from 1.
    EXPECT_EQ(dialog->DayText.at(0)->text(), "Day 1");
    EXPECT_FALSE(dialog->ClaimedObj.at(0)->activeSelf());
    EXPECT_TRUE(dialog->activeFx.at(0)->activeSelf());
    mainMenu->Init(nullptr);  // opened again while the dialog waits: no second one
    Step(2);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::DailyRewardDialog);

    const int diamond = save().diamond;
    dialog->ClaimButton->Click();
    dialog->ClaimButton->Click();
    Step(30);
    // Two clicks pay 10 and not 20: the second finds the step already claimed.
    EXPECT_EQ(save().diamond, diamond + 10);
    EXPECT_EQ(Message(), "You received \n10 Diamonds!!");
    EXPECT_EQ(Stored().dailyReward.ClaimedDay, 1);
    CloseDialogs();

    // The next day the menu offers step 1 with step 0 marked claimed.
    clock_->Advance(kTicksPerDay);
    // The clock stood at 10:00 on 24 December, so a full day's ticks bring it to 10:00 on the
    // 25th. The menu takes up the new day at this Init.
    mainMenu->Init(nullptr);
    Step(30);
    ASSERT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::DailyRewardDialog);
    // The pointer from the first opening is used again, which relies on the dialog object being
    // kept and shown again, not rebuilt.
    EXPECT_TRUE(dialog->ClaimedObj.at(0)->activeSelf());
    EXPECT_TRUE(dialog->activeFx.at(1)->activeSelf());
    EXPECT_FALSE(dialog->activeFx.at(0)->activeSelf());
    bx::test::ExpectMatchesGolden(surface(), "flow", "daily_login", {16, 0.01});
}

}  // namespace
