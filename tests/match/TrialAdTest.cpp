// Trying a locked fighter for one match by watching a rewarded ad: granted only by an ad watched to
// the end, which is counted towards today's limit and saved at once; at the limit no ad is shown.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/MatchFixture.h"
#include "match/SelectFighterMenu.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextWidget.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/RewardedAds.h"

namespace match_test {
namespace {

class TrialAdTest : public SandboxGolden {
protected:
    void SetUp() override {
        SandboxGolden::SetUp();
        for (int t : {0, 1, 3}) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        StandInAds() = StandInRewardedAds{};
    }
    void TearDown() override {
        StandInAds() = StandInRewardedAds{};
        SandboxGolden::TearDown();
    }
    // Opens a second Preferences on the shared one's file and parses the profile from it, so the
    // count is the saved one, not DataManager's live copy. A profile that fails to parse gives -1,
    // which can't pass for a count of 0.
    static int StoredAdsToday() {
        bx::Preferences stored(bx::Preferences::Shared().File());
        auto profile = GameSaveData::Parse(stored.GetString(DataManager::kProfileKey), "test",
                                           DateTimeHelper::GetClock());
        return profile ? profile->rewardVideoView : -1;
    }
    // Gives an empty string when the current dialog is of another type or has no text widget.
    static std::string Message() {
        auto* dialog = dynamic_cast<MessageDialog*>(DialogManager::CurrentDialog());
        return dialog && dialog->msg ? dialog->msg->text() : std::string();
    }
};

TEST_F(TrialAdTest, OnlyAWatchedAdGrantsTheTrialAndCountsTowardsTheDailyLimit) {
    struct Case {
        const char* name;
        int watchedToday;
        bool watched;
        bool granted;
        const char* message;  // key of the message shown after, or null
    };
    // The limit row keeps watched true, so only the count can refuse the trial there.
    const Case cases[] = {
        {"watched to the end", 0, true, true, nullptr},
        {"closed early", 0, false, false, "NOTIFY_ADS_CANCELED"},
        {"daily limit reached", StandInRewardedAds::kMaxViewAdsReward, true, false, "NOTIFY_MAX_ADS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartRun();
        // Loaded again because SetUp's load came before this restart.
        for (int t : {0, 1, 3}) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        DataManager::I().saveData.rewardVideoView = c.watchedToday;
        // Saved up front so the stored count also starts at watchedToday, which the refused cases
        // expect to find unchanged.
        DataManager::I().SaveGameData();
        StandInAds() = StandInRewardedAds{};
        StandInAds().ready = true;
        StandInAds().watched = c.watched;
        GameManager::I().gameMode = GameMode::VERSUS;
        auto* menu =
            dynamic_cast<SelectFighterMenu*>(Orvelkit::CanvasManager::Push(SelectFighterMenu::kIdentifier));
        ASSERT_NE(menu, nullptr);
        Step(2);
        // Cleared so that a true value afterwards can only come from this offer.
        menu->choice.HaveViewAdsTrial = false;
        menu->OnTrial();
        auto* offer = dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
        ASSERT_NE(offer, nullptr);
        offer->OnOption();
        Step(2);
        EXPECT_EQ(menu->choice.HaveViewAdsTrial, c.granted);
        // An ad closed early still counts as shown: 0 is below the limit, so 1 is expected
        // although nothing is granted.
        EXPECT_EQ(StandInAds().shown, c.watchedToday < StandInRewardedAds::kMaxViewAdsReward ? 1 : 0);
        const int expectedToday = c.watchedToday + (c.granted ? 1 : 0);
        EXPECT_EQ(DataManager::I().saveData.rewardVideoView, expectedToday);
        // The test itself doesn't save after the ad, so a match here means the flow did.
        EXPECT_EQ(StoredAdsToday(), expectedToday);
        if (c.message) {
            EXPECT_EQ(Message(), AdMessage(c.message));
        }
    }
}

}  // namespace
}  // namespace match_test
