// The help dialog as the player sees it, compared with its committed reference. When the look
// changes on purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./ui_tests --gtest_filter='HelpDialogGolden.*'
// and look at tests/golden/ui/help_dialog.png before committing it.
#include "flow/GameComponents.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"
#include "support/GoldenImage.h"
#include "ui/DialogManager.h"

namespace ui_test {
namespace {

class HelpDialogGolden : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        brawlix::RegisterGameComponents();
    }
};

TEST_F(HelpDialogGolden, TheControlsMatchTheirReference) {
    bx::Input::Shared().keyboard().ResetToDefaults();
    ASSERT_NE(DialogManager::Show(DialogIndex::HelpDialog), nullptr);
    Step(30);  // walked in
    bx::test::ExpectMatchesGolden(surface(), "ui", "help_dialog", {16, 0.01});
}

}  // namespace
}  // namespace ui_test
