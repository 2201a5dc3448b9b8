// The guard: held with BLOCK, still while held, facing a hit that reaches it.
#include <gtest/gtest.h>

#include "fighter/states/StatesFixture.h"

namespace states_test {
namespace {

TEST_F(StatesTest, BlockIsHeldWithoutMovingOrTurningAndEndsWhenReleased) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Hold(InputButton::BLOCK);
    Step();
    ASSERT_EQ(state(), StateID::BlockStateID);
    EXPECT_EQ(animation(), Anim::BLOCK);
    EXPECT_EQ(opponent_->told.back(), StateID::BlockStateID);

    // The stick and the opponent passing behind change nothing while guarding.
    const bx::Vec3 at = position();
    Stick(-1, 1);
    opponent_->gameObject().SetPosition({-120, kGroundY});
    Step(30);
    EXPECT_EQ(state(), StateID::BlockStateID);
    EXPECT_EQ(position(), at);
    EXPECT_EQ(player_->bodyTrans->localScale().x, 1);

    Stick(0, 0);
    Let(InputButton::BLOCK);
    Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(StatesTest, AHitReachingTheGuardTurnsTheFighterToFaceIt) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Hold(InputButton::BLOCK);
    Step();
    ASSERT_EQ(state(), StateID::BlockStateID);
    opponent_->gameObject().SetPosition({-120, kGroundY});

    player_->currentState->ReloadState(nullptr);
    EXPECT_EQ(player_->bodyTrans->localScale().x, -1);
    // Turned as ForceFacingEnemy turns: the facing flag is left as it was.
    EXPECT_TRUE(player_->isFacingRight);
}

}  // namespace
}  // namespace states_test
