// Rewarded ads through the service object: each request answered exactly once on a later frame
// (watched, closed early, failed, never answering, asked for while another shows), availability
// reaching the listeners, the daily limit, and only a watched ad counted and saved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/GameSaveData.h"
#include "flow/GameComponents.h"
#include "platform/ads/HeadlessAdProvider.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextWidget.h"
#include "services/Kv_ADS.h"
#include "services/Q_Interface.h"
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/RewardedAds.h"

namespace {

using bx::ads::AdFormat;
using bx::ads::HeadlessAdProvider;
using Answer = HeadlessAdProvider::ShowAnswer;

// Ads run against a scripted provider: fill decides whether a load succeeds and showAnswer how a
// shown ad ends. Requests go in through the service object, and their outcome arrives while frames
// are stepped.
class RewardedAdsTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        brawlix::RegisterGameComponents();  // the message dialogs
        bx::GameObject* o = world().CreateObject("[Services]");
        ads_ = o->AddComponent<Kv_ADS>();
        // Set before the first frame, so that the ads start on this provider. The component gets
        // the address of a fixture member, which therefore has to outlive it.
        ads_->SetProvider(&provider);
        q_ = o->AddComponent<Q_Interface>();
        Step(3);  // started, the first rewarded ad loaded and its availability delivered
    }
    void TearDown() override {
        // The provider is a member of this class and is gone before the base fixture's destructor
        // runs. The component that points to it is destroyed here, and the frame that follows lets
        // the removal take effect.
        world().Destroy(&ads_->gameObject());
        Step();
        WorldFixture::TearDown();
    }
    Q_Interface& q() { return *q_; }
    // Asks through the game-facing entry; the answers land in answers.
    void Request(std::vector<bool>& answers, const char* type = "DOUBLE_REWARD_GAME") {
        // The vector is captured by reference, so it has to live until the answer has come.
        RequestRewardedAd(type, [&answers](bool watched) { answers.push_back(watched); });
    }
    // The text of the message dialog on top, or empty.
    static std::string Message() {
        // With no dialog open, or one of another kind, the cast gives null and the result is an
        // empty text.
        auto* dialog = dynamic_cast<MessageDialog*>(DialogManager::CurrentDialog());
        return dialog && dialog->msg ? dialog->msg->text() : std::string();
    }
    static GameSaveData StoredProfile() {
        // A second Preferences object opened on the same file sees what was really written, not
        // what the shared one holds in memory. A profile that cannot be parsed becomes a default
        // GameSaveData.
        bx::Preferences stored(bx::Preferences::Shared().File());
        return GameSaveData::Parse(stored.GetString(DataManager::kProfileKey), "test",
                                   DateTimeHelper::GetClock())
            .value_or(GameSaveData{});
    }

    HeadlessAdProvider provider;
    Kv_ADS* ads_ = nullptr;
    Q_Interface* q_ = nullptr;
};

TEST_F(RewardedAdsTest, EachWayAnAdCanEndAnswersItsCallerOnceAndCountsOnlyAWatchedOne) {
    struct Case {
        const char* name;
        Answer answer;
        // The silent ad is answered only by the timeout, hence 12 seconds instead of 1.
        int seconds;  // stepped after the request
        bool watched;
    };
    const Case cases[] = {
        {"watched to the end", Answer::Watch, 1, true},
        {"closed early", Answer::CloseEarly, 1, false},
        {"failed to show", Answer::Fail, 1, false},
        {"never answers: timed out", Answer::Silent, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count restarts for each case and is saved as well: otherwise the stored 1 of the
        // watched case would still be on disk when the later cases expect 0.
        DataManager::I().saveData.rewardVideoView = 0;
        DataManager::I().SaveGameData();
        // The lifetime total is not reset, so it is compared with its value before the request.
        const int total = DataManager::I().saveData.totalAdsWatched;
        provider.showAnswer = c.answer;
        Step(3);
        ASSERT_TRUE(q().Reward_Available);
        std::vector<bool> answers;
        Request(answers);
        EXPECT_TRUE(answers.empty()) << "answered inside the request, not on the main loop";
        StepSeconds(float(c.seconds));
        // Asserted, since the next line reads the first answer and would run past the end of an
        // empty vector.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.watched);
        if (!c.watched) {
            EXPECT_EQ(Message(), AdMessage("NOTIFY_ADS_CANCELED"));
        }
        EXPECT_FALSE(ads_->RewardShowing());
        EXPECT_EQ(DataManager::I().saveData.rewardVideoView, c.watched ? 1 : 0);
        EXPECT_EQ(DataManager::I().saveData.totalAdsWatched, total + (c.watched ? 1 : 0));
        EXPECT_EQ(StoredProfile().rewardVideoView, c.watched ? 1 : 0);  // saved at once
        Step(3);
        EXPECT_TRUE(q().Reward_Available) << "a new ad is loaded after each one";
    }
}

TEST_F(RewardedAdsTest, ARequestWhileAnAdShowsIsRefusedAndTheShowingOneKeepsItsReceiver) {
    // Hold opens the ad and leaves it open until the test itself calls Earn and Close.
    provider.showAnswer = Answer::Hold;
    std::vector<bool> first, second;
    q().Show_Reward_Ads([&first](bool w) { first.push_back(w); });
    Step(2);
    ASSERT_TRUE(ads_->RewardShowing());
    q().Show_Reward_Ads([&second](bool w) { second.push_back(w); });
    Step(2);
    // The second caller is turned down while the first still waits: the refusal must not go to the
    // receiver of the ad on screen.
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(first.empty());
    provider.Earn();
    provider.Close();  // closed after the reward: still watched
    Step(2);
    EXPECT_EQ(first, std::vector<bool>{true});
    // Still one entry: the close of the first ad did not answer the second caller again.
    EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(RewardedAdsTest, AnAdThatOpensButNeverClosesIsGivenUpAndItsLateCloseIsIgnored) {
    provider.showAnswer = Answer::Hold;
    std::vector<bool> answers;
    q().Show_Reward_Ads([&answers](bool w) { answers.push_back(w); });
    // One second past the component's own limit, read from it so that the test follows when the
    // limit changes.
    StepSeconds(ads_->showTimeoutSeconds + 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The caller already has its no. If these late events still counted, a true would be added to
    // the answers.
    provider.Earn();
    provider.Close();
    Step(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardedAdsTest, AvailabilityGoesFalseOnAFailedLoadAndTrueOnTheReloadAndListenersSeeBoth) {
    std::vector<bool> seen;
    const auto id = q().RegisterAdsAvailableCallback([&seen](bool a) { seen.push_back(a); });
    provider.fill = false;
    q().Reload_Reward_Ads();
    Step(2);
    EXPECT_FALSE(q().Reward_Available);
    EXPECT_FALSE(RewardedAds().Ready());
    provider.fill = true;
    q().Reload_Reward_Ads();
    Step(2);
    EXPECT_TRUE(q().Reward_Available);
    // The list begins with false although an ad was ready when the listener was added: registering
    // does not report the current state, only later changes.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    q().UnRegisterAdsAvailableCallback(id);
    // Availability drops once more, but after the removal the list has to stay at two entries.
    provider.fill = false;
    q().Reload_Reward_Ads();
    Step(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RewardedAdsTest, TheAdThatReachesTheDailyLimitIsTheLastOneShownThatDay) {
    // One below the limit: the next watched ad is still allowed and brings the count to exactly
    // maxRewardPerDay.
    DataManager::I().saveData.rewardVideoView = q().maxRewardPerDay - 1;
    std::vector<bool> answers;
    Request(answers);
    Step(3);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(DataManager::I().saveData.rewardVideoView, q().maxRewardPerDay);
    // Taken after the last permitted ad, so that the check after the loop shows that no refused
    // request opened another one.
    const int shown = provider.shows(AdFormat::Rewarded);
    for (const char* type : {"DOUBLE_REWARD_GAME", "REBORN", "CASINO", "UNLOCK_CHARACTER"}) {
        SCOPED_TRACE(type);
        answers.clear();
        EXPECT_FALSE(CanOfferRewardedAd(false));
        Request(answers, type);
        // No frame runs between the request and this check: a refusal at the limit is answered
        // inside the call, unlike an ad that is shown.
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(Message(), AdMessage("NOTIFY_MAX_ADS"));
    }
    // Gives an ad that was wrongly started time to appear in the provider's count.
    Step(3);
    EXPECT_EQ(provider.shows(AdFormat::Rewarded), shown);
    EXPECT_EQ(DataManager::I().saveData.rewardVideoView, q().maxRewardPerDay);
    EXPECT_TRUE(logs().Contains("watched today; none offered"));
}

TEST_F(RewardedAdsTest, WithNoAdReadyTheCallerIsToldNoAndANewAdIsRequested) {
    provider.fill = false;
    q().Reload_Reward_Ads();
    Step(2);
    // Counted after the failed reload, so the one extra load expected below is the one the request
    // itself sets off.
    const int loads = provider.loads(AdFormat::Rewarded);
    std::vector<bool> answers;
    Request(answers);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Message(), AdMessage("NOTIFY_ADS_NOT_AVAILABLE"));
    EXPECT_EQ(provider.loads(AdFormat::Rewarded), loads + 1);
    // Showing anyway (a caller that skipped the check) still answers, a frame later.
    answers.clear();
    q().Show_Reward_Ads([&answers](bool w) { answers.push_back(w); });
    // Showing directly skips the check made by the game-facing entry, and here the no comes on a
    // later frame, not inside the call.
    EXPECT_TRUE(answers.empty());
    Step(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardedAdsTest, EventsFromAnotherThreadReachTheGameOnTheMainLoop) {
    provider.showAnswer = Answer::Hold;
    std::vector<bool> answers;
    q().Show_Reward_Ads([&answers](bool w) { answers.push_back(w); });
    Step(2);
    std::thread network([this] {
        provider.Earn();
        provider.Close();
    });
    // Once joined, both events have been sent and no other thread can touch the answers. That they
    // are still empty shows the events were kept for the main loop instead of calling back on the
    // sending thread.
    network.join();
    EXPECT_TRUE(answers.empty());
    Step(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedAdsTest, WaitingForAdEventsAllocatesNothingPerFrame) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    // Ten frames first, so that anything allocated once while the frames get going is not counted.
    Step(10);
    const long before = bx::test::ThreadAllocations();
    Step(60);  // the ads run every frame, fights included
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
}

TEST_F(RewardedAdsTest, ASecondServiceObjectRemovesItselfAndTheFirstKeepsAnswering) {
    // The newcomer sits on an object of its own, and one frame is enough for it to be gone.
    world().CreateObject("[Second]")->AddComponent<Q_Interface>();
    Step();
    // The second one is gone (and freed): only the first is left in the world.
    int live = 0;
    // Counts what the world still holds and passes over components already marked as destroyed.
    for (bx::Component* c : world().components())
        if (dynamic_cast<Q_Interface*>(c) && !c->destroyed()) ++live;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(Q_Interface::Current(), q_);
    EXPECT_EQ(&Q_Interface::I(), q_);
}

}  // namespace
