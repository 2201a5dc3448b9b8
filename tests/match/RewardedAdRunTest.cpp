// A headless run through the real ad path (the service object and its countdown card): the first
// fight of a new profile ends without an interstitial, the results screen's rewarded ad, watched to
// the end of its countdown, doubles the prize; after a restart the next fight ends with an
// interstitial.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "flow/ConfigDataManager.h"
#include "flow/ConfigTables.h"
#include "match/InGameFixture.h"
#include "platform/ads/StandInAdProvider.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Kv_ADS.h"
#include "services/Q_Interface.h"
#include "ui/DialogManager.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/RewardedAds.h"

namespace match_test {
namespace {

constexpr int kEndFrames = 3 * 60 + 3 * 60 + 30 + 60;  // the end close-ups and the pause before the results

class RewardedAdRunTest : public InGameFixture {
protected:
    // The ad card the service object made for this run.
    static bx::ads::StandInAdProvider* Card() {
        return Kv_ADS::Current() ? dynamic_cast<bx::ads::StandInAdProvider*>(Kv_ADS::Current()->provider())
                                 : nullptr;
    }
    void FightToResults(bool playerWins) {
        Q_Interface::I();  // as the boot scene makes it
        StartMatch();
        ASSERT_TRUE(StepUntilFighting());
        match().devEndFigher(playerWins);
        for (int i = 0; i < kEndFrames && !results(); ++i) Step();
        ASSERT_NE(results(), nullptr);
    }
    static int StoredZeni() {
        bx::Preferences stored(bx::Preferences::Shared().File());
        auto profile = GameSaveData::Parse(stored.GetString(DataManager::kProfileKey), "test",
                                           DateTimeHelper::GetClock());
        return profile ? profile->zeni : -1;
    }
};

TEST_F(RewardedAdRunTest,
       ARewardedAdWatchedToTheEndOfItsCountdownDoublesThePrizeAndTheNextStartShowsAnInterstitial) {
    DataManager::I();  // a fresh profile
    FightToResults(/*playerWins=*/true);
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->Showing()) << "the first fight of a profile shows no interstitial";
    ASSERT_TRUE(Q_Interface::I().Reward_Available);

    ConfigDataManager::LoadAll();
    const int reward = ConfigDataManager::configGameMode
                           ->GetRecord(int(DefaultMatch().mode) + 6 * int(GameDifficult::MEDIUM))
                           ->reward;
    const int before = DataManager::I().zeni();
    results()->OnClaim();
    auto* offer = dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
    ASSERT_NE(offer, nullptr);
    offer->OnOption();
    Step(2);
    ASSERT_TRUE(Card()->Showing());
    EXPECT_EQ(Card()->secondsLeft(), 5);
    StepSeconds(Card()->settings.rewardedSeconds - 1);
    EXPECT_TRUE(Card()->Showing());
    EXPECT_EQ(DataManager::I().zeni(), before) << "nothing paid while the ad runs";
    StepSeconds(1.2f);
    EXPECT_FALSE(Card()->Showing());
    EXPECT_EQ(DataManager::I().zeni() - before, 2 * reward);
    EXPECT_EQ(StoredZeni(), DataManager::I().zeni());
    EXPECT_EQ(DataManager::I().saveData.rewardVideoView, 1);

    // A new start: the stored profile says its first fight is behind it.
    RestartRun();
    DataManager::I().LoadSaveGameData();  // as the boot loads it
    EXPECT_TRUE(DataManager::I().saveData.MatchAdsActive);
    FightToResults(/*playerWins=*/false);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->Showing()) << "every later fight end shows an interstitial";
    EXPECT_FALSE(RewardedAds().Ready()) << "no rewarded ad over an interstitial";
    const auto revivalGrey = [this] {
        auto* image = results()->RebornAdsButton->gameObject().GetComponent<bx::Image>();
        return image && image->greyscale;
    };
    EXPECT_TRUE(revivalGrey());
    StepSeconds(Card()->settings.interstitialSeconds + 0.2f);
    EXPECT_FALSE(Card()->Showing());
    EXPECT_FALSE(revivalGrey()) << "the revival button follows the ad that became ready";
}

}  // namespace
}  // namespace match_test
