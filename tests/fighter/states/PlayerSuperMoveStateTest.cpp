// The super move: the dash with its trail and camera shake, how long it lasts when it misses or
// connects, and the hit rule that keeps it from striking an opponent in a combo step.
#include <gtest/gtest.h>

#include "fighter/states/PlayerAttackStates.h"
#include "fighter/states/PlayerSuperMoveState.h"
#include "fighter/states/StatesFixture.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/hit/ReloadStateParam.h"

namespace states_test {
namespace {

// Stands for an opponent in the middle of a combo step.
class AttackingStub : public BasicState {
public:
    // Only the state ID matters here: it is what marks the opponent as being in a combo step.
    explicit AttackingStub(BaseCharacter* parent) : BasicState(parent, StateID::AtkComboStateID) {}
};

class SuperMoveTest : public StatesTest {
protected:
    // The attack states are registered before Build, so that the fighter gets the super move state
    // that super() casts to.
    void SetUp() override {
        StatesTest::SetUp();
        RegisterPlayerAttackStates(factory_);
    }
    // The state object outlives its visit, so tests also read its timer and hit flag after the
    // fighter is back in idle.
    PlayerSuperMoveState& super() {
        return *dynamic_cast<PlayerSuperMoveState*>(player_->superMoveState.get());
    }
    const SuperMoveData& record() const { return level().superMoveData; }
    bool trail() const { return player_->SkeletonGhostFX->on(); }

    // From the KI charge, as the player does it.
    void StartSuperMove() {
        Hold(InputButton::CHARGE);
        // One frame of holding enters the charge. The attack is then pressed in the frame the
        // charge button is let go, and must still be taken as the super move.
        Step();
        ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
        Let(InputButton::CHARGE);
        Tap(InputButton::ATK);
        Step();
        ASSERT_EQ(state(), StateID::SuperMoveStateID);
    }
    // Frames until the fighter is back in idle.
    int FramesUntilIdle() {
        int frames = 0;
        // The limit of 600 frames keeps a move that never ends from hanging the run. Callers check
        // for idle themselves, since the count alone does not tell the two endings apart.
        while (state() == StateID::SuperMoveStateID && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SuperMoveTest, ADashThatMissesTrailsShakesAndEndsAfterEndMoveTime) {
    // Shakes are counted on the object named INGAME_CAM, which is in the world before the fighter
    // is built.
    auto* camera = world().CreateObject("INGAME_CAM")->AddComponent<ShakeCounter>();
    ASSERT_NO_FATAL_FAILURE(Build(1, {-150, kGroundY}, {150, kGroundY}));
    const float startX = position().x;
    ASSERT_NO_FATAL_FAILURE(StartSuperMove());
    EXPECT_EQ(animation(), Anim::SUPER_ATK_DASH);
    EXPECT_TRUE(trail());
    EXPECT_EQ(camera->shortShakes, 1);

    while (super()._runStateTime < record().moveTime) Step();
    // The timer has just reached moveTime. The next frame must neither move the fighter nor keep
    // the trail, which shows that the dash ends by time and not at the opponent.
    const float dashEnd = position().x;
    EXPECT_GT(dashEnd - startX, 0);
    Step();
    EXPECT_FLOAT_EQ(position().x, dashEnd);
    EXPECT_FALSE(trail());

    const float spent = super()._runStateTime;
    FramesUntilIdle();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_FALSE(super()._isHitOP);
    // The move ends in the first frame whose time is past endMoveTime, so the timer stops above it
    // by at most one frame.
    EXPECT_GT(super()._runStateTime, record().endMoveTime);
    EXPECT_LE(super()._runStateTime, record().endMoveTime + kFrame + 1e-4f);
    EXPECT_GT(super()._runStateTime, spent);
}

TEST_F(SuperMoveTest, AConnectStopsTheDashRestartsTheTimerAndEndsEndAtkTimeLater) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {-150, kGroundY}, {150, kGroundY}));
    ASSERT_NO_FATAL_FAILURE(StartSuperMove());
    Step(6);  // 0.1 s into the dash
    // A reload without a parameter is the report that the strike connected. It is given by hand,
    // so the test does not depend on the distance to the opponent.
    player_->currentState->ReloadState(nullptr);
    EXPECT_TRUE(super()._isHitOP);
    EXPECT_EQ(animation(), Anim::SUPER_ATK);
    EXPECT_FALSE(trail());
    const float connectX = position().x;

    const int frames = FramesUntilIdle();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_FLOAT_EQ(position().x, connectX);
    // Timed from the connect, not from the start.
    EXPECT_GT(super()._runStateTime, record().endAtkTime);
    EXPECT_LE(super()._runStateTime, record().endAtkTime + kFrame + 1e-4f);
    // The 7 frames are the one that entered the move and the six of the dash. Six frames are 0.1
    // s, so the whole move must last longer than endAtkTime by more than the dash, which holds
    // only if the connect restarted the timer.
    EXPECT_GT((frames + 7) * kFrame, record().endAtkTime + 0.1f);
}

TEST_F(SuperMoveTest, AGuardedFollowUpChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {-150, kGroundY}, {150, kGroundY}));
    ASSERT_NO_FATAL_FAILURE(StartSuperMove());
    player_->currentState->ReloadState(nullptr);
    Step(10);
    // Ten frames after the connect the timer is well above zero, so a second restart by the
    // guarded report would show.
    const float time = super()._runStateTime;
    AtkReloadParam guarded(false, true);
    player_->currentState->ReloadState(&guarded);
    EXPECT_FLOAT_EQ(super()._runStateTime, time);
    EXPECT_TRUE(super()._isHitOP);
}

class SuperMoveHitTest : public SuperMoveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SuperMoveHitTest, TheDashStrikeConnectsThroughTheAttackBoxButNotOnAnOpponentInAComboStep) {
    const bool opponentAttacking = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(1, {-30, kGroundY}));
    PlayerControl* npc = BuildRealOpponent({30, kGroundY});
    ASSERT_NE(npc, nullptr);
    AttackingStub attacking(npc);
    // Set directly, without the usual state change, so the opponent stays in the stub for the
    // whole dash.
    if (opponentAttacking) npc->currentState = &attacking;
    const int hp = npc->HP();

    ASSERT_NO_FATAL_FAILURE(StartSuperMove());
    while (!super()._isHitOP && super()._runStateTime < record().moveTime) Step();
    if (opponentAttacking) {
        EXPECT_FALSE(super()._isHitOP);
        EXPECT_EQ(npc->HP(), hp);
    } else {
        EXPECT_TRUE(super()._isHitOP);
        // The damage comes from the player's own SUPER_ATK_PUSH record, so exactly one strike of
        // that record must have landed.
        EXPECT_EQ(npc->HP(), hp - player_->GetHitData(HitDataIndexName::SUPER_ATK_PUSH)->dame);
        EXPECT_EQ(animation(), Anim::SUPER_ATK);
    }
    // The stub lives on this function's stack, while the opponent belongs to the world and
    // outlives it. Without this line currentState would point at a destroyed object during
    // teardown.
    npc->currentState = npc->idleState.get();
}

INSTANTIATE_TEST_SUITE_P(OpponentAttacking, SuperMoveHitTest, ::testing::Bool());

}  // namespace
}  // namespace states_test
