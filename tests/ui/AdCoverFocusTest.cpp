// The keyboard under an ad card: the menu beneath sees no keys while the card is up, and the
// Escape that closes the card early (earning nothing) does not also take the menu back.
#include <SDL_scancode.h>

#include <vector>

#include "platform/ads/StandInAdProvider.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "services/Kv_ADS.h"
#include "ui/CanvasManager.h"
#include "ui/MenuFocus.h"
#include "ui/UIFixture.h"

namespace ui_test {
namespace {

class AdCoverFocusTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UseTestMenus();
        bx::Input::ClearShared();
        bx::AttachInput(world());
    }
};

TEST_F(AdCoverFocusTest, EscapeClosesTheAdCardWithoutTakingTheMenuUnderItBack) {
    BaseUIMenu* menu = Orvelkit::CanvasManager::Push("FocusMenu");
    ASSERT_NE(menu, nullptr);
    int backs = 0;
    menu->gameObject().FindChild("BACK")->GetComponent<bx::Button>()->onClick.Add([&] { ++backs; });
    MenuFocus::I();
    Kv_ADS& ads = Kv_ADS::I();  // with the card of our own
    StepSeconds(1);             // the first ad loaded
    std::vector<bool> answers;
    ads.Reward_Show([&answers](bool watched) { answers.push_back(watched); });
    Step();
    ASSERT_TRUE(ads.provider()->Showing());
    TapKey(SDL_SCANCODE_ESCAPE);
    Step(2);
    EXPECT_FALSE(ads.provider()->Showing());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(backs, 0) << "the Escape was the card's";
    TapKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 1) << "with the card gone the keys are the menu's again";
}

}  // namespace
}  // namespace ui_test
