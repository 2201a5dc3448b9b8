/*
 * Follows the loading cover through one full pass: it shows at once, the menu is pushed when the
 * fade in has ended, and a second fade of equal length hides it.
 */
#include "match/LoadUIView.h"

#include <gtest/gtest.h>

#include "flow/GameComponents.h"
#include "match/GlobalGUI.h"
#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

class LoadUIViewTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        brawlix::RegisterGameComponents();
    }
};

TEST_F(LoadUIViewTest, TheCoverSwapsTheMenuUnderneathThenLifts) {
    GlobalGUI& gui = GlobalGUI::I();
    ASSERT_NE(gui.loadUIView, nullptr);
    EXPECT_FALSE(gui.loadUIView->shown());
    gui.CoverThenPush("EmptyMenu");
    EXPECT_TRUE(gui.loadUIView->shown());
    EXPECT_EQ(gui.menus().TopMenuName(), "") << "pushed only once the screen is covered";
    StepSeconds(LoadUIView::kFadeSeconds + 0.05f);
    EXPECT_EQ(gui.menus().TopMenuName(), "EmptyMenu");
    StepSeconds(LoadUIView::kFadeSeconds + 0.05f);
    EXPECT_FALSE(gui.loadUIView->shown());
    // Lifting a cover that is not shown only runs the callback.
    bool ran = false;
    // No step lies between this call and the check, so the callback has to run before EndLoadView
    // returns; it also captures a local by reference.
    gui.loadUIView->EndLoadView([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
