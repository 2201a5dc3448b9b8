// The teleport: only to an opponent open to it and with the KI for it, reappearing beside the
// opponent inside the stage with the strike for the side it appears on, and chaining.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter/states/PlayerDashState.h"
#include "fighter/states/StatesFixture.h"

namespace states_test {
namespace {

// A teleport has two phases told apart by isAtk: false while the fighter is vanishing, true once
// it has reappeared and strikes. Entry and chaining both depend on the opponent's canBeDashAtk and
// on KI, so tests set these two before tapping.
class DashTest : public StatesTest {
protected:
    PlayerDashState& dash() { return *dynamic_cast<PlayerDashState*>(player_->dashState.get()); }
    float cost() const { return level().dashStateData.kiCost; }

    void TapTeleport() {
        Tap(InputButton::TELEPORT);
        Step();
    }
    // Steps until the fighter has reappeared.
    void UntilReappeared() {
        // The limit of 120 frames keeps a teleport that never reappears from hanging the run; the
        // ASSERT then reports it.
        for (int i = 0; i < 120 && !dash().isAtk; ++i) Step();
        ASSERT_TRUE(dash().isAtk);
    }
    // Clamping leaves a point that is already inside unchanged, so exact equality is the right
    // test here.
    bool InsideStage(bx::Vec3 p) const { return player_->moveHandler->ClampToStage(p) == p; }
};

struct DashEntryCase {
    const char* name;
    bool opponentOpen;
    // Zero is the boundary: KI equal to the cost is enough and leaves nothing, while one less is
    // refused.
    float kiOverCost;  // KI minus the dash's cost; negative is short
    bool dashes;
};

class DashEntryTest : public DashTest, public ::testing::WithParamInterface<DashEntryCase> {};

TEST_P(DashEntryTest, TheTeleportNeedsAnOpenOpponentAndItsKiCost) {
    const DashEntryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build());
    opponent_->canBeDashAtk = c.opponentOpen;
    player_->SetKI(cost() + c.kiOverCost);
    // Read back instead of reusing the sum, so the expectations hold even if SetKI limits what it
    // stores, as it might for the cost plus 90.
    const float ki = player_->KI();
    TapTeleport();
    if (c.dashes) {
        EXPECT_EQ(state(), StateID::DashStateID);
        EXPECT_FLOAT_EQ(player_->KI(), ki - cost());
        EXPECT_EQ(animation(), Anim::TELEPORT);
        EXPECT_EQ(opponent_->told.back(), StateID::DashStateID);
    } else {
        EXPECT_EQ(state(), StateID::IdleStateID);
        // A refused teleport must be free; taking the KI before checking the opponent would fail
        // here.
        EXPECT_FLOAT_EQ(player_->KI(), ki);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DashEntryTest,
                         ::testing::Values(DashEntryCase{"OpenWithKiToSpare", true, 30, true},
                                           DashEntryCase{"OpenWithExactlyTheCost", true, 0, true},
                                           DashEntryCase{"OpenOneKiShort", true, -1, false},
                                           DashEntryCase{"IdleOpponentEvenWithFullKi", false, 90, false}),
                         [](const ::testing::TestParamInfo<DashEntryCase>& info) { return info.param.name; });

struct LandingCase {
    const char* name;
    bx::Vec2 opponentAt;
    bool roomAllAround;  // far enough from every edge to land at the full teleport distance
};

class DashLandingTest : public DashTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(DashLandingTest, TheFighterReappearsBesideTheOpponentInsideTheStage) {
    const LandingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(1, {-100, 60}, c.opponentAt));
    opponent_->canBeDashAtk = true;
    // Several teleports, each with a fresh random direction.
    for (int i = 0; i < 8; ++i) {
        // Each round pays the cost again, so KI is refilled to keep a later round from being
        // refused.
        player_->SetKI(player_->maxKI);
        TapTeleport();
        ASSERT_EQ(state(), StateID::DashStateID);
        const bx::Vec3 before = position();
        // TapTeleport has already run one frame, so stopping two frames short of waitTime stays
        // inside the vanishing phase.
        Step(Frames(level().dashStateData.waitTime) - 2);
        EXPECT_EQ(position(), before) << "still vanishing";
        ASSERT_NO_FATAL_FAILURE(UntilReappeared());

        const bx::Vec3 at = position();
        const bx::Vec3 op = opponent_->gameObject().position();
        EXPECT_TRUE(InsideStage(at)) << at.x << ", " << at.y;
        const float distance = bx::Distance(at, op);
        // Mirroring an offset keeps its length, so the full distance holds even next to an edge:
        // {-12, -16} and its mirror {12, -16} are both 20 long.
        if (c.roomAllAround) {
            EXPECT_NEAR(distance, FighterMoveController2D::kDashDistance, 1e-3);
        } else {
            EXPECT_GT(distance, 1) << "not on top of the opponent";
            EXPECT_LE(distance, FighterMoveController2D::kDashDistance + 1e-3);
        }
        // The strike matches the side the fighter appears on.
        const bx::Vec2 d = (at - op).xy();
        // The larger axis decides, and a tie counts as vertical. An offset of (12, -16) puts the
        // fighter below the opponent and gives TELEPORT_ATK_UP; (16, 12) is mainly horizontal with
        // positive x and gives TELEPORT_ATK_BACK.
        const Anim strike = std::fabs(d.x) <= std::fabs(d.y)
                                ? (d.y <= 0 ? Anim::TELEPORT_ATK_UP : Anim::TELEPORT_ATK_DOWN)
                                : (d.x <= 0 ? Anim::TELEPORT_ATK_FORWARD : Anim::TELEPORT_ATK_BACK);
        EXPECT_EQ(animation(), strike);
        EXPECT_EQ(player_->isFacingRight, op.x > at.x);

        // endTime counts from the start of the teleport, part of which has already run, so a whole
        // endTime from here is sure to pass the end.
        Step(Frames(level().dashStateData.endTime));
        ASSERT_EQ(state(), StateID::IdleStateID);
        player_->gameObject().SetPosition({-100, 60});
        Step();
    }
}

// The edge cases put the opponent where many random directions would leave the stage. At
// kStage.right - 5, a body 9 wide has only half a unit left before the wall.
INSTANTIATE_TEST_SUITE_P(
    Places, DashLandingTest,
    ::testing::Values(LandingCase{"MidStage", {0, 70}, true},
                      // Standing on the ground: a drawn offset below it is mirrored above.
                      LandingCase{"OnTheGround", {0, kGroundY}, true},
                      LandingCase{"AgainstTheRightWall", {kStage.right - 5, 70}, true},
                      LandingCase{
                          "InTheTopLeftCorner", {kStage.left + 5, kStage.sky - kHalfBodyHeight}, true}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

TEST_F(DashTest, OnAStageTooSmallToMirrorTheLandingIsStillClampedInside) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {0, kGroundY}, {0, kGroundY}));
    // A stage barely wider than the body: no side has room for the teleport distance.
    player_->moveHandler->SetStage({.left = -6, .right = 6, .sky = 30, .ground = 0}, "test");
    // LandingPoint is called directly to avoid the random draw. From x 0 the offset leads to -12
    // and its mirror to 12, both outside the range from -6 to 6, so only clamping can bring the
    // landing inside.
    const bx::Vec3 landing = dash().LandingPoint({0, kGroundY, 0}, {-12, -16});
    EXPECT_EQ(player_->moveHandler->ClampToStage(landing), landing);
}

TEST_F(DashTest, AfterChangeTimeAnotherTeleportChainsInPlaceAndCostsAgain) {
    ASSERT_NO_FATAL_FAILURE(Build());
    opponent_->canBeDashAtk = true;
    player_->SetKI(player_->maxKI);
    TapTeleport();
    ASSERT_EQ(state(), StateID::DashStateID);
    // Counted after the first teleport has been reported, so any growth would come from the
    // chained one.
    const size_t reports = opponent_->told.size();

    // Too early: ignored.
    Tap(InputButton::TELEPORT);
    Step();
    EXPECT_FLOAT_EQ(player_->KI(), player_->maxKI - cost());

    Step(Frames(level().dashStateData.changeTime));
    ASSERT_EQ(state(), StateID::DashStateID);
    ASSERT_TRUE(dash().isAtk);
    TapTeleport();
    EXPECT_EQ(state(), StateID::DashStateID);
    EXPECT_FLOAT_EQ(player_->KI(), player_->maxKI - 2 * cost());
    // Chaining stays in the same state, so the restart itself has to clear isAtk and bring back
    // the vanishing animation.
    EXPECT_FALSE(dash().isAtk);
    EXPECT_EQ(animation(), Anim::TELEPORT);
    EXPECT_EQ(opponent_->told.size(), reports) << "a chained teleport is not a new state";

    // The chained teleport runs its whole length again.
    Step(Frames(level().dashStateData.endTime) - 2);
    EXPECT_EQ(state(), StateID::DashStateID);
    // Two frames short of endTime the state still holds and three frames later it is over. This
    // pins the end to a narrow window without relying on exact rounding, and shows the chain
    // restarted the clock.
    Step(3);
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(DashTest, NoChainOnceTheOpponentIsNoLongerOpen) {
    ASSERT_NO_FATAL_FAILURE(Build());
    opponent_->canBeDashAtk = true;
    player_->SetKI(player_->maxKI);
    TapTeleport();
    // One frame past changeTime the time condition is met and KI is left over, so the opponent's
    // flag is the only thing that can refuse the chain.
    Step(Frames(level().dashStateData.changeTime) + 1);
    opponent_->canBeDashAtk = false;
    const float ki = player_->KI();
    TapTeleport();
    // A chain would have cleared isAtk, so its staying true shows the first teleport carried on
    // undisturbed.
    EXPECT_TRUE(dash().isAtk);
    EXPECT_FLOAT_EQ(player_->KI(), ki);
}

}  // namespace
}  // namespace states_test
