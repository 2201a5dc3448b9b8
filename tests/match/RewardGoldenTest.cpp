// The results screen over the battle, compared with committed references: after a win (the
// reward and Claim), with the rating prompt over the first win, and after a defeat (the revival
// offer). When the look changes on purpose,
// regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='RewardGolden.*'
// and look at the new PNGs in tests/golden/match/ before committing them.
#include "match/InGameFixture.h"
#include "services/LanguageManager.h"
#include "support/GoldenImage.h"
#include "ui/DialogManager.h"

namespace match_test {
namespace {

class RewardGolden : public InGameFixtureOf<SandboxGolden> {
protected:
    // ratingCounter: where the player's rating prompt stands (the fixture's: rated, no prompt).
    void ShowResults(bool playerWins, int ratingCounter = kRatingCounterDone) {
        StartMatch();
        DataManager::I().saveData.ratingCounter = ratingCounter;
        ASSERT_TRUE(StepUntilFighting());
        match().devEndFigher(playerWins);
        for (int i = 0; i < 3 * 60 + 3 * 60 + 90 && !results(); ++i) Step();
        ASSERT_NE(results(), nullptr);
        Step(10);
    }
    void ExpectMatches(const char* name) {
        bx::test::ExpectMatchesGolden(surface(), "match", name, {16, 0.01});
    }
};

TEST_F(RewardGolden, TheResultsAfterAWinMatchTheirReference) {
    ShowResults(true);
    ExpectMatches("results_win");
}

TEST_F(RewardGolden, TheRatingPromptOverTheResultsOfTheFirstWinMatchesItsReference) {
    ShowResults(true, 0);
    ASSERT_TRUE(DialogManager::IsShown(DialogIndex::RatingDialog));
    Step(30);  // walked in
    ExpectMatches("results_win_rating_prompt");
}

TEST_F(RewardGolden, TheResultsAfterADefeatWithTheRevivalOfferMatchTheirReference) {
    ShowResults(false);
    ASSERT_TRUE(results()->Full_REBORN->activeSelf() || results()->Half_REBORN->activeSelf());
    ExpectMatches("results_defeat");
}

// The same screen in the other languages: every label translated and inside its box.
class RewardGoldenInLanguage : public RewardGolden, public ::testing::WithParamInterface<Languages> {};

TEST_P(RewardGoldenInLanguage, TheResultsAfterAWinMatchTheirReference) {
    LanguageManager::I().SelectLanguage(GetParam());
    ShowResults(true);
    ExpectMatches(("results_win_" + std::string(LanguageFileCode(GetParam()))).c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardGoldenInLanguage,
                         ::testing::Values(Languages::Espanol, Languages::Portugal, Languages::France,
                                           Languages::Italian),
                         [](const auto& info) { return std::string(LanguageFileCode(info.param)); });

}  // namespace
}  // namespace match_test
