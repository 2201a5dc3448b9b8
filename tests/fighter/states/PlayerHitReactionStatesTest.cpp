// The normal and the hard hit reactions: pushed away from the attacker, restarted by a further
// hit, back to idle after the stun; the knock-down opens the victim to the teleport attack until
// it lands and bounces off the stage walls.
#include <gtest/gtest.h>

#include "fighter/states/PlayerHitHardState.h"
#include "fighter/states/PlayerHitNormalState.h"
#include "fighter/states/ReactionFixture.h"
#include "platform/skeleton/Afterimage.h"

namespace states_test {
namespace {

PlayerHitReactionState& Reaction(const std::unique_ptr<BasicState>& state) {
    return dynamic_cast<PlayerHitReactionState&>(*state);
}

TEST_F(ReactionTest, ANormalHitPushesAwayFromTheAttackerAndEndsAfterTheStun) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    const HitData hit = MakeHit(HitType::Normal);
    const float startX = position().x;
    TakeHit(hit);
    ASSERT_EQ(state(), StateID::HitNormalStateID);
    EXPECT_EQ(animation(), Anim::HIT_NORMAL_1);

    Step();
    EXPECT_NEAR(position().x, startX - hit.pushForce * kFrame, 1e-3f) << "full push on the first frame";
    Step(Frames(hit.moveTime) + 2);
    const float stopped = position().x;
    EXPECT_LT(stopped, startX);
    Step(Frames(hit.stunTime) - Frames(hit.moveTime) - 4);
    EXPECT_EQ(position().x, stopped) << "no push after moveTime";
    EXPECT_EQ(state(), StateID::HitNormalStateID);
    Step(3);
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(ReactionTest, ASecondNormalHitRestartsTheReactionInsteadOfReenteringIt) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    TakeHit(MakeHit(HitType::Normal));
    Step(20);
    PlayerHitReactionState& reaction = Reaction(player_->hitNormalState);
    ASSERT_GT(reaction._runStateTime, 0.3f);
    const size_t switches = winner_->told.size();

    HitData second = MakeHit(HitType::Normal, 300, HitDirection::Vertical);
    second.stunTime = 0.4f;
    TakeHit(second);
    EXPECT_EQ(player_->currentState, player_->hitNormalState.get());
    EXPECT_EQ(winner_->told.size(), switches) << "no exit and enter, so no switch reported";
    EXPECT_EQ(reaction._runStateTime, 0);
    EXPECT_EQ(reaction._hitSpeed, 300);
    EXPECT_EQ(reaction.hitData.stunTime, 0.4f);
    EXPECT_EQ(animation(), Anim::HIT_NORMAL_0);
    // The restarted stun, not the first one, decides when it ends.
    Step(Frames(0.4f) - 2);
    EXPECT_EQ(state(), StateID::HitNormalStateID);
    Step(3);
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(ReactionTest, AHitWithoutDirectionLeavesTheAnimationAsItWas) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    TakeHit(MakeHit(HitType::Normal, 240, HitDirection::None));
    EXPECT_EQ(state(), StateID::HitNormalStateID);
    EXPECT_EQ(animation(), Anim::IDLE);
}

TEST_F(ReactionTest, AHardHitOpensTheVictimToTheTeleportAttackUntilItLands) {
    // Struck from above right: flung down to the left.
    ASSERT_NO_FATAL_FAILURE(BuildFighter({-60, 60}, {-30, 90}));
    HitData hit = MakeHit(HitType::Hard, 300);
    hit.moveTime = 1.0f;
    hit.stunTime = 1.5f;
    TakeHit(hit);
    ASSERT_EQ(state(), StateID::HitHardStateID);
    EXPECT_TRUE(player_->canBeDashAtk);
    EXPECT_TRUE(player_->SkeletonGhostFX->on());
    EXPECT_EQ(animation(), Anim::HIT_HARD);

    int frames = 0;
    while (!player_->moveHandler->isGrounded() && frames < 60) {
        EXPECT_TRUE(player_->canBeDashAtk) << "frame " << frames;
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 60) << "never landed";
    Step();  // the frame that sees the landing
    EXPECT_FALSE(player_->canBeDashAtk);
    EXPECT_EQ(animation(), Anim::DEAD);
    const float landedX = position().x;
    Step(10);
    EXPECT_EQ(position().x, landedX) << "a fighter lying down does not slide";

    // Hit again while lying there: flung again, but it stays closed to the teleport attack.
    TakeHit(hit);
    EXPECT_EQ(Reaction(player_->hitHardState)._runStateTime, 0);
    EXPECT_FALSE(player_->canBeDashAtk);

    Step(Frames(1.0f) + 2);
    EXPECT_FALSE(player_->SkeletonGhostFX->on()) << "trail off after moveTime";
    Step(Frames(0.5f));
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(ReactionTest, LeavingAHardHitClosesTheVictimEvenIfItNeverLanded) {
    // Struck on the ground: it slides along it and never lands.
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    Step();  // past the first contact check, which finds a freshly placed fighter just landed
    TakeHit(MakeHit(HitType::Hard));
    Step(Frames(0.5f) - 2);
    EXPECT_TRUE(player_->canBeDashAtk);
    Step(3);
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_FALSE(player_->canBeDashAtk);
    EXPECT_FALSE(player_->SkeletonGhostFX->on());
}

TEST_F(ReactionTest, AHardHitVictimBouncesOffASideWallAndKeepsGoingAway) {
    // Against the left wall, struck from the right, slowly enough to stay within touching
    // distance of the wall for a few frames after the bounce.
    const float wallX = kStage.left + 4.5f;  // the body is 9 wide
    ASSERT_NO_FATAL_FAILURE(BuildFighter({wallX, 80}, {wallX + 60, 80}));
    HitData hit = MakeHit(HitType::Hard, 60);
    hit.friction = 0;
    hit.moveTime = 1.0f;
    hit.stunTime = 1.5f;
    TakeHit(hit);
    float last = position().x;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_GT(position().x, last) << "frame " << frame;
        last = position().x;
    }
    EXPECT_NEAR(last, wallX + 30 * hit.pushForce * kFrame, 1e-2f);
}

TEST_F(ReactionTest, AHardHitVictimBouncesOffTheSky) {
    const float skyY = kStage.sky - kHalfBodyHeight;
    ASSERT_NO_FATAL_FAILURE(BuildFighter({0, skyY}, {0, skyY - 60}));
    HitData hit = MakeHit(HitType::Hard, 120);
    hit.friction = 0;
    hit.moveTime = 1.0f;
    TakeHit(hit);
    Step(10);
    EXPECT_NEAR(position().y, skyY - 10 * hit.pushForce * kFrame, 1e-2f);
}

}  // namespace
}  // namespace states_test
