// The training overlay with the computer as the partner, compared with its reference picture: the
// AI's panel names its task and the change it is about to make.
//   BRAWLIX_UPDATE_GOLDEN=1 ./opponent_tests --gtest_filter='OpponentGolden.*'
#include <gtest/gtest.h>

#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/TrainingOverlay.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "support/GoldenImage.h"

namespace opponent_test {
namespace {

class OpponentGolden : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        bx::Resources::SetRoot(BRAWLIX_SOURCE_ASSETS);
        match_test::RegisterGameComponentsForTests();
        bx::Templates::ClearCache();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        ConfigDataManager::Clear();
        bx::Input::Shared().Clear();
        bx::Templates::ClearCache();
    }
    FighterSandbox sandbox;
};

// The computer has walked in to melee range with a combo in mind and waits out its delay.
TEST_F(OpponentGolden, TheOverlayShowsTheComputersTaskAndPendingChange) {
    SandboxSettings s = match_test::Choice("DARO", 1, "ZANTO");
    s.dummy = DummyMode::AI;
    s.difficulty = GameDifficult::EASY;
    s.overlay = true;
    ASSERT_TRUE(sandbox.Build(world(), s));
    NpcControl& npc = *sandbox.npc;
    AIControl& ai = *npc.aiControl;
    sandbox.player->gameObject().SetPosition({-14, 14, 0});
    npc.gameObject().SetPosition({14, 14, 0});
    sandbox.player->UpdateFacingEnemy();
    npc.UpdateFacingEnemy();
    ai.ChangeTask(TaskIndex::WantToAtk);
    Step(4);  // the idle thinking starts the combo's delay
    ASSERT_TRUE(ai.isChangingState);
    const std::string mind(sandbox.overlay->text(TrainingOverlay::kDummy, TrainingOverlay::Line::Mind));
    EXPECT_EQ(mind.rfind("AI  WantToAtk   next AtkComboStateID in", 0), 0u) << mind;
    EXPECT_TRUE(sandbox.overlay->text(TrainingOverlay::kPlayer, TrainingOverlay::Line::Mind).empty());
    bx::test::ExpectMatchesGolden(surface(), "fighter", "training_overlay_ai", {16, 0.01});
}

}  // namespace
}  // namespace opponent_test
