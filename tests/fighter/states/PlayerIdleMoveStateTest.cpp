// Standing and moving: what each control leads to from idle, flying and walking with the stick,
// and the animation the movement shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fighter/states/PlayerMoveState.h"
#include "fighter/states/StatesFixture.h"
#include "platform/pool/Pools.h"

namespace states_test {
namespace {

TEST_F(StatesTest, TheStickMovesTheFighterAndLettingGoReturnsToIdle) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_EQ(animation(), Anim::IDLE);
    const float startX = position().x;

    Stick(1, 0);
    Step();
    EXPECT_EQ(state(), StateID::MoveStateID);
    Step(15);
    EXPECT_EQ(state(), StateID::MoveStateID);
    EXPECT_GT(position().x, startX + 30);
    EXPECT_EQ(animation(), Anim::MOVE_FORWARD);  // toward the opponent on the right

    Stick(0, 0);
    Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_EQ(animation(), Anim::IDLE);
    EXPECT_EQ(opponent_->told.back(), StateID::IdleStateID);
}

struct IdleInputCase {
    const char* name;
    std::vector<InputButton> hold, tap;
    bx::Vec2 stick;
    float ki;           // fraction of maxKI
    bool opponentOpen;  // canBeDashAtk
    StateID expected;
};

class IdleInputTest : public StatesTest, public ::testing::WithParamInterface<IdleInputCase> {};

TEST_P(IdleInputTest, EachControlLeadsToItsStateAndTheFirstRuleThatAppliesDecides) {
    const IdleInputCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->SetKI(player_->maxKI * c.ki);
    opponent_->canBeDashAtk = c.opponentOpen;
    for (InputButton b : c.hold) Hold(b);
    for (InputButton b : c.tap) Tap(b);
    Stick(c.stick.x, c.stick.y);
    Step();
    EXPECT_EQ(state(), c.expected) << ToString(state());
}

using B = InputButton;
INSTANTIATE_TEST_SUITE_P(
    Controls, IdleInputTest,
    ::testing::Values(
        IdleInputCase{"BlockHeld", {B::BLOCK}, {}, {}, 0.5f, false, StateID::BlockStateID},
        IdleInputCase{"ChargeHeld", {B::CHARGE}, {}, {}, 0.5f, false, StateID::ChargeEnergyStateID},
        IdleInputCase{"KiWithEnoughKi", {}, {B::KI}, {}, 0.5f, false, StateID::NormalMoveStateID},
        IdleInputCase{"KiWithoutKi", {}, {B::KI}, {}, 0, false, StateID::IdleStateID},
        IdleInputCase{"TeleportToAnOpenOpponent", {}, {B::TELEPORT}, {}, 0.5f, true, StateID::DashStateID},
        IdleInputCase{"TeleportToAnIdleOpponent", {}, {B::TELEPORT}, {}, 1, false, StateID::IdleStateID},
        // Guard before charge when both are held.
        IdleInputCase{"BlockAndCharge", {B::CHARGE, B::BLOCK}, {}, {}, 0.5f, false, StateID::BlockStateID},
        // A refused blast ends the frame's decision: the stick pushed in the same frame waits.
        IdleInputCase{"RefusedKiBeforeStick", {}, {B::KI}, {1, 0}, 0, false, StateID::IdleStateID},
        IdleInputCase{"StickBeforeTeleport", {}, {B::TELEPORT}, {0, 1}, 0.5f, true, StateID::MoveStateID},
        // Until the combo steps exist the fighter has nothing to enter and stays standing.
        IdleInputCase{"AttackWithoutComboSteps", {}, {B::ATK}, {}, 0.5f, false, StateID::IdleStateID}),
    [](const ::testing::TestParamInfo<IdleInputCase>& info) { return info.param.name; });

TEST_F(StatesTest, MoveHandsOverToTheOtherActionsBeforeTheStickIsReleased) {
    ASSERT_NO_FATAL_FAILURE(Build());
    opponent_->canBeDashAtk = true;
    Stick(1, 0);
    Step(5);
    ASSERT_EQ(state(), StateID::MoveStateID);
    Tap(InputButton::TELEPORT);
    Step();
    EXPECT_EQ(state(), StateID::DashStateID);
}

TEST_F(StatesTest, ADiagonalPushTowardTheOpponentsHeightFliesFasterVertically) {
    // The fighter floats low in the air with the opponent high above it.
    ASSERT_NO_FATAL_FAILURE(Build(1, {-150, 40}, {150, 130}));
    const float diagonal = std::sqrt(0.5f);
    const float speedY = level().moveSpd.y;

    Stick(1, 1);  // up, toward the opponent's height
    Step(15);
    ASSERT_EQ(state(), StateID::MoveStateID);
    const float toward = player_->moveHandler->velocity.y;
    EXPECT_NEAR(toward, diagonal * (speedY + PlayerMoveState::kTowardOpponentBonusY), 1);

    Stick(1, -1);  // down, away from it
    Step(15);
    const float away = player_->moveHandler->velocity.y;
    EXPECT_NEAR(away, -diagonal * speedY, 1);
    EXPECT_NEAR(player_->moveHandler->velocity.x, diagonal * level().moveSpd.x, 1);
}

TEST_F(StatesTest, SpeedEasesTowardTheSticksTarget) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const float target = level().moveSpd.x;
    Stick(1, 0);
    Step();  // enters move
    Step();  // first eased step: a third of the way at 1/60 s x 20
    EXPECT_NEAR(player_->moveHandler->velocity.x, target * (20 * kFrame), 1e-2);
    Step(30);
    EXPECT_NEAR(player_->moveHandler->velocity.x, target, 1e-2);
}

TEST_F(StatesTest, PushingDownOnTheGroundShowsIdleAndStaysOnTheGroundLine) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Stick(0, -1);
    Step(20);
    EXPECT_EQ(state(), StateID::MoveStateID);
    EXPECT_EQ(animation(), Anim::IDLE);
    EXPECT_FLOAT_EQ(position().y, kGroundY);
    EXPECT_TRUE(player_->moveHandler->isGrounded());
}

struct MoveAnimationCase {
    const char* name;
    bx::Vec2 stick;
    float height;  // root y
    Anim expected;
};

class MoveAnimationTest : public StatesTest, public ::testing::WithParamInterface<MoveAnimationCase> {};

TEST_P(MoveAnimationTest, TheAnimationFollowsTheStickAndTheFacing) {
    const MoveAnimationCase& c = GetParam();
    // The opponent is on the right: the fighter faces right.
    ASSERT_NO_FATAL_FAILURE(Build(1, {-60, c.height}, {60, c.height}));
    Stick(c.stick.x, c.stick.y);
    Step(3);
    ASSERT_EQ(state(), StateID::MoveStateID);
    EXPECT_EQ(animation(), c.expected) << static_cast<int>(animation());
}

INSTANTIATE_TEST_SUITE_P(Stick, MoveAnimationTest,
                         ::testing::Values(MoveAnimationCase{"Up", {0, 1}, 60, Anim::MOVE_UP},
                                           MoveAnimationCase{"DownInTheAir", {0, -1}, 60, Anim::MOVE_DOWN},
                                           MoveAnimationCase{"Forward", {1, 0}, kGroundY, Anim::MOVE_FORWARD},
                                           MoveAnimationCase{"Back", {-1, 0}, kGroundY, Anim::MOVE_BACK},
                                           // An even diagonal counts as sideways.
                                           MoveAnimationCase{"EvenDiagonal", {-1, 1}, 60, Anim::MOVE_BACK}),
                         [](const ::testing::TestParamInfo<MoveAnimationCase>& info) {
                             return info.param.name;
                         });

TEST_F(StatesTest, WalkingForwardLeavesATrailEveryTenthOfASecondOnlyOnTheGround) {
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->effectSpam->moveFXTemplate.templatePath = "Effects/Demo/Dust";
    const bx::Pools& pools = world().pools();
    auto taken = [&] { return pools.hits() + pools.misses(); };

    Stick(1, 0);
    Step();  // enters move
    const uint64_t before = taken();
    Step(Frames(0.5f));
    // One at once, then one per 0.1 s (each interval counted down from the frame after the trail).
    const uint64_t trails = taken() - before;
    EXPECT_GE(trails, 4u);
    EXPECT_LE(trails, 5u);

    Stick(0, 1);  // up into the air: no more trails
    Step(10);
    Stick(1, 0);
    const uint64_t airborne = taken();
    Step(10);
    ASSERT_FALSE(player_->moveHandler->isGrounded());
    EXPECT_EQ(taken(), airborne);
}

}  // namespace
}  // namespace states_test
