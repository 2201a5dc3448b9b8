// The training overlay with the computer as the partner, compared with its reference picture: the
// AI's panel names its task and the change it is about to make; and the computer's ultimate move
// at its peak.
//   BRAWLIX_UPDATE_GOLDEN=1 ./opponent_tests --gtest_filter='OpponentGolden.*'
#include <gtest/gtest.h>

#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/TrainingOverlay.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "support/GoldenImage.h"

namespace opponent_test {
namespace {

using OpponentGolden = match_test::SandboxGolden;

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

// The computer (Froxa) sets off its charged beam at the player, as its AI does for its task, and
// the beam has grown across the stage into the player, its small hits landing before the last.
TEST_F(OpponentGolden, TheComputersChargedBeamAtItsPeakMatchesItsReference) {
    SandboxSettings s = match_test::Choice("DARO", 1, "FROXA");
    s.dummy = DummyMode::AI;
    ASSERT_TRUE(sandbox.Build(world(), s));
    NpcControl& npc = *sandbox.npc;
    ASSERT_EQ(npc.currentPowerData()->ultimateCustom, "S1");
    npc.aiControl->aiParam = AIParam{};  // every rate 0: nothing but the task below
    npc.SetKI(npc.maxKI - 1);
    npc.aiControl->ChangeTask(TaskIndex::WantToUltimateMove);
    for (int i = 0; i < 30 && npc.stateID() != StateID::UltimateMoveStateID; ++i) Step();
    ASSERT_EQ(npc.stateID(), StateID::UltimateMoveStateID);
    Step(static_cast<int>(2.5f * 60));  // the beam across the stage, its small hits landing
    ASSERT_EQ(npc.stateID(), StateID::UltimateMoveStateID) << "the move ended before its peak";
    bx::test::ExpectMatchesGolden(surface(), "fighter", "npc_ultimate_charged_beam", {16, 0.01});
}

}  // namespace
}  // namespace opponent_test
