// The countdown card of our own: the reward only at the end of the countdown, nothing when closed
// early, every click taken while it shows, the answers its settings ask for, and how it looks
// (compared with tests/golden/platform/ad_card.png; regenerate with BRAWLIX_UPDATE_GOLDEN=1 and
// look at it before committing).
#include "platform/ads/StandInAdProvider.h"

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderFixture.h"
#include "platform/storage/Preferences.h"
#include "support/GoldenImage.h"

namespace {

using bx::ads::AdEvent;
using bx::ads::AdFormat;
using bx::ads::StandInAdProvider;
using bx::ads::StandInAdSettings;
using Mode = StandInAdSettings::Mode;

// Holds one card on an object of its own and collects what the card's listener reports, in the
// order it arrives. Events of other formats are dropped, so a test compares whole lists for the
// rewarded format.
class StandInAdCardTest : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        card_ = world().CreateObject("[Card]")->AddComponent<StandInAdProvider>();
        card_->SetListener([this](AdFormat f, AdEvent e) {
            if (f == AdFormat::Rewarded) events.push_back(e);
        });
    }
    void TearDown() override {
        // The mode is static and would outlive this test, so an empty word is set before the next
        // test builds its settings.
        StandInAdSettings::SetCommandLineMode("");
        RenderFixture::TearDown();
    }
    StandInAdProvider& card() { return *card_; }
    // Loads a rewarded card and shows it.
    void ShowRewarded() {
        card().Load(AdFormat::Rewarded, "unit");
        // A tenth of a second beyond the load time, so that rounding to whole frames cannot leave
        // the card still loading.
        StepSeconds(card().settings.loadSeconds + 0.1f);
        ASSERT_TRUE(card().IsLoaded(AdFormat::Rewarded));
        // Drops what loading reported, so the lists in the tests begin with Opening.
        events.clear();
        card().Show(AdFormat::Rewarded);
    }
    // Presses and releases at one point, and answers true only if both were taken.
    bool Click(bx::Vec2 at) {
        bx::PointerEvent e;
        e.position = at;
        e.phase = bx::PointerPhase::Down;
        const bool taken = bx::PointerRouter::Shared().Dispatch(e);
        e.phase = bx::PointerPhase::Up;
        // The dispatch stands before the && so that the release goes out even after a press nobody
        // took.
        return bx::PointerRouter::Shared().Dispatch(e) && taken;
    }

    std::vector<AdEvent> events;
    StandInAdProvider* card_ = nullptr;
};

TEST_F(StandInAdCardTest, ARewardedCardEarnsOnlyWhenItsCountdownRunsToTheEnd) {
    ShowRewarded();
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Opening});
    // Half a second before the end the countdown still reads 1: the seconds left are rounded up.
    StepSeconds(card().settings.rewardedSeconds - 0.5f);
    EXPECT_TRUE(card().Showing());
    EXPECT_EQ(card().secondsLeft(), 1);
    EXPECT_EQ(events.size(), 1u);
    // Passes the end by a tenth of a second; the reward must come before Closed.
    StepSeconds(0.6f);
    EXPECT_FALSE(card().Showing());
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Opening, AdEvent::EarnedReward, AdEvent::Closed}));
}

TEST_F(StandInAdCardTest, ClosingTheCardEarlyEarnsNothingAndClicksElsewhereAreTakenWhileItShows) {
    ShowRewarded();
    StepSeconds(2);
    // A point away from the close button: the card takes the click and stays open.
    EXPECT_TRUE(Click({640, 600})) << "the game under the card must not see the click";
    EXPECT_TRUE(card().Showing());
    EXPECT_TRUE(Click(StandInAdProvider::kCloseCenter));
    EXPECT_FALSE(card().Showing());
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Opening, AdEvent::Closed}));
    EXPECT_FALSE(Click({640, 600})) << "without a card the clicks go to the game";
    // Long enough for the whole countdown to have run out, so a reward or a second Closed arriving
    // late would show here.
    StepSeconds(5);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(StandInAdCardTest, ItsModeDecidesWhetherLoadsFillAndShowsSucceed) {
    struct Case {
        const char* word;
        std::vector<AdEvent> afterLoad;
        std::vector<AdEvent> afterShow;
    };
    const std::vector<Case> cases{
        {"ready", {AdEvent::Loaded}, {AdEvent::Opening}},
        {"none", {}, {AdEvent::FailedToShow}},
        {"fail-load", {AdEvent::FailedToLoad}, {AdEvent::FailedToShow}},
        {"fail-show", {AdEvent::Loaded}, {AdEvent::FailedToShow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The "ready" case leaves its card showing. It is closed before the events are cleared, so
        // its Closed is not counted in the next case.
        card().CloseCard();
        StandInAdSettings::SetCommandLineMode(c.word);
        // The word reaches the card only through settings built after it was set.
        card().settings = StandInAdSettings::FromPreferences(bx::Preferences::Shared());
        events.clear();
        card().Load(AdFormat::Rewarded, "unit");
        StepSeconds(1);
        // An empty list, as for "none", means that the load got no answer at all, neither Loaded
        // nor FailedToLoad.
        EXPECT_EQ(events, c.afterLoad);
        events.clear();
        card().Show(AdFormat::Rewarded);
        // No step lies between, so Opening or FailedToShow must come from within the call to Show.
        EXPECT_EQ(events, c.afterShow);
    }
}

// A word that is not a mode falls back to Ready and is named in the log, while a known word in the
// same preference is obeyed.
TEST_F(StandInAdCardTest, AnUnknownModeInThePreferenceIsLoggedAndAdsStayReady) {
    bx::Preferences::Shared().SetString(StandInAdSettings::kPreferenceKey, "sometimes");
    EXPECT_EQ(StandInAdSettings::FromPreferences(bx::Preferences::Shared()).mode, Mode::Ready);
    EXPECT_TRUE(logs().Contains("AdsStandIn", "sometimes"));
    bx::Preferences::Shared().SetString(StandInAdSettings::kPreferenceKey, "fail-show");
    EXPECT_EQ(StandInAdSettings::FromPreferences(bx::Preferences::Shared()).mode, Mode::FailShow);
}

TEST_F(StandInAdCardTest, TheCardWithItsCountdownMatchesItsReference) {
    ShowRewarded();
    StepSeconds(2);  // three seconds left, the bar two fifths full
    // Checked before the picture, so a wrong countdown is reported as a number and not as
    // differing pixels.
    ASSERT_EQ(card().secondsLeft(), 3);
    bx::test::ExpectMatchesGolden(surface(), "platform", "ad_card", {16, 0.01});
}

}  // namespace
