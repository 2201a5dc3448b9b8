// The update offer and the rating prompt as the player sees them, compared with their committed
// references. When the look changes on purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./services_tests --gtest_filter='PromptsGolden.*'
// and look at tests/golden/services/*.png before committing them.
#include "flow/GameComponents.h"
#include "platform/render/RenderFixture.h"
#include "services/Q_Interface.h"
#include "support/GoldenImage.h"
#include "ui/DialogManager.h"

namespace services_test {
namespace {

class PromptsGolden : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        brawlix::RegisterGameComponents();
    }
};

TEST_F(PromptsGolden, TheUpdateOfferMatchesItsReference) {
    Q_Interface& q = Q_Interface::I();
    q.Version = "0.2.0";
    q.UpdateNote = "Two new fighters;A night stage;Faster menus";
    q.ShowUpdateDialog();
    ASSERT_TRUE(DialogManager::IsShown(DialogIndex::UpdateDialog));
    Step(30);  // walked in
    bx::test::ExpectMatchesGolden(surface(), "services", "update_prompt", {16, 0.01});
}

TEST_F(PromptsGolden, TheRatingPromptMatchesItsReference) {
    Q_Interface::I().ShowRateUsDialog();
    ASSERT_TRUE(DialogManager::IsShown(DialogIndex::RatingDialog));
    Step(30);
    bx::test::ExpectMatchesGolden(surface(), "services", "rating_prompt", {16, 0.01});
}

}  // namespace
}  // namespace services_test
