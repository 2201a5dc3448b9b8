// Screenshots of a whole match compared with committed references: the loading overlay, the
// opening's ready banner, the fight's HUD with a combo counter, and the end close-up with its
// banner. When the look changes on purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='MatchGolden.*'
// and look at the new PNGs in tests/golden/match/ before committing them.
#include <string>

#include "match/InGameFixture.h"
#include "match/LoadBattle.h"
#include "match/MatchAutopilot.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

constexpr int kChannelTolerance = 16;        // per channel, 0..255
constexpr double kMaxDifferentShare = 0.01;  // of all pixels: particles and text may shift a little

class MatchGolden : public InGameFixtureOf<SandboxGolden> {
protected:
    void ExpectMatches(const std::string& name) {
        bx::test::ExpectMatchesGolden(surface(), "match", name, {kChannelTolerance, kMaxDifferentShare});
    }
};

TEST_F(MatchGolden, TheLoadingOverlayWithItsProgressBarMatchesItsReference) {
    StartMatch();
    LoadBattle& loader = *GlobalGUI::I().loadBattle;
    for (int i = 0; i < 60 && loader.percent() < 40; ++i) Step();
    ASSERT_GE(loader.percent(), 40);
    ExpectMatches("loading_overlay");
}

TEST_F(MatchGolden, TheOpeningsReadyBannerMatchesItsReference) {
    StartMatch();
    ASSERT_TRUE(StepUntilBattle());
    for (int i = 0; i < 600 && match().openingStep() < 9; ++i) Step();
    Step(20);  // grown to full size
    ASSERT_TRUE(hud().readyImg->activeSelf());
    ExpectMatches("opening_ready");
}

TEST_F(MatchGolden, TheFightsHudWithAComboCounterMatchesItsReference) {
    GlobalGUI::I().gameObject().AddComponent<MatchAutopilot>();
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    int frames = 0;
    while (hud().mHitCounterP1 < 2 && hud().mHitCounterP2 < 2 && frames < 1200) {
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 1200) << "no combo of two hits";
    Step(20);  // the counter has popped to its size
    ExpectMatches("fight_combo");
}

TEST_F(MatchGolden, TheEndCloseUpOnTheWinnerWithItsBannerMatchesItsReference) {
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    match().devEndFigher(/*isPlayerWin=*/true);
    Step(330);  // the close-up on the winner has settled; the win banner is up
    ASSERT_TRUE(hud().winImg->activeSelf());
    ExpectMatches("end_win_closeup");
}

}  // namespace
}  // namespace match_test
