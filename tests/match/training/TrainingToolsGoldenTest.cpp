// The training tools drawn: the frame data panel and the meter after a landed combo, the input
// display after a walk, a guard and a blast, and the help panel. BRAWLIX_UPDATE_GOLDEN=1 rewrites
// tests/golden/match/training_*.png (look at them before committing them).
#include <gtest/gtest.h>

#include "fighter/player/PlayerControl.h"
#include "match/MatchFixture.h"
#include "match/training/TrainingTools.h"
#include "platform/core/GameObject.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

using bx::InputAxis, bx::InputButton;

// Draws one training tool at a time on a built sandbox and compares the surface with its stored
// image. Each test calls Build first, because the tool flags and the script belong to the sandbox
// it sets up, then scripts its input by frame number, steps past the last event and compares at
// the end. The fixed places, 25 either side of the centre, and the scripted frames keep the
// picture repeatable.
class TrainingToolsGolden : public SandboxGolden {
protected:
    void Build() {
        ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
        sandbox.controls->openToTeleport = nullptr;
        sandbox.player->gameObject().SetPosition({-25, 14, 0});
        sandbox.opponent->gameObject().SetPosition({25, 14, 0});
        sandbox.player->UpdateFacingEnemy();
        sandbox.opponent->UpdateFacingEnemy();
        sandbox.controls->UseScript();
    }
    bx::ScriptedInput& script() { return sandbox.controls->script; }
};

TEST_F(TrainingToolsGolden, TheFrameDataAndMeterAfterAComboMatchTheirReference) {
    Build();
    sandbox.tools->frameData = true;
    // The taps are 17 frames apart, the last at frame 39, so 100 steps leave about 60 frames for
    // that swing to play out.
    for (uint32_t f : {5u, 22u, 39u}) script().Tap(f, InputButton::ATK);
    Step(100);
    EXPECT_TRUE(sandbox.tools->data().last().valid);
    bx::test::ExpectMatchesGolden(surface(), "match", "training_frame_data", {16, 0.01});
}

TEST_F(TrainingToolsGolden, TheInputDisplayMatchesItsReference) {
    Build();
    sandbox.tools->inputDisplay = true;
    script().SetAxis(0, InputAxis::Horizontal, 1);
    script().SetAxis(8, InputAxis::Vertical, 1);
    // Both axes are held from frame 8 to 12, so the walk turns diagonal before it turns purely
    // vertical.
    script().SetAxis(12, InputAxis::Horizontal, 0);
    script().SetAxis(15, InputAxis::Vertical, 0);
    script().Press(18, InputButton::BLOCK);
    script().Release(30, InputButton::BLOCK);
    script().Tap(34, InputButton::KI);
    script().SetAxis(40, InputAxis::Horizontal, -1);
    script().Tap(44, InputButton::ATK);
    script().SetAxis(50, InputAxis::Horizontal, 0);
    // The last event is at frame 50, so all the entries exist by then.
    Step(60);
    EXPECT_GE(sandbox.tools->inputs().size(), 8u);
    bx::test::ExpectMatchesGolden(surface(), "match", "training_inputs", {16, 0.01});
}

TEST_F(TrainingToolsGolden, TheHelpPanelMatchesItsReference) {
    Build();
    sandbox.tools->help = true;
    Step(10);
    bx::test::ExpectMatchesGolden(surface(), "match", "training_help", {16, 0.01});
}

}  // namespace
}  // namespace match_test
