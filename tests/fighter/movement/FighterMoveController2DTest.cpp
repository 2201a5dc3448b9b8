// Fighter movement: contact flags, clipping to the stage, the velocity, the shadow, attacking moves
// that stop at the opponent's body, and teleport offsets.
#include "fighter/movement/FighterMoveController2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fighter/movement/FighterMovementFixture.h"

namespace movement_test {
namespace {

// Checks the movement controller against a stage 100 wide and 40 high, mostly through tables of
// positions and expected results. Two kinds of call matter: move and moveATK shift the fighter at
// once, while the contact flags and the shadow are brought up to date by a Step. A test that
// places or moves a fighter must therefore step before it reads flags. Positions are those of the
// root at the body's centre, so a 4 x 6 body can stand from -48 to 48 in x and from 3 to 37 in y.
struct ContactCase {
    const char* name;
    bx::Vec2 position;  // root; the 4 x 6 body reaches 2 to the sides and 3 up and down
    bool left, right, below, above;
};

// An edge counts as touched when the gap is strictly under 2. At x -46.5 the body's left side is
// at -48.5, 1.5 from the wall at -50, so left is set; at -46 the gap is exactly 2 and it is not. A
// body beyond the wall still counts.
TEST_F(MovementTest, ContactFlagsTellWhichStageEdgesAreWithinTwoUnits) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    const ContactCase cases[] = {
        {"middle of the stage", {0, 20}, false, false, false, false},
        {"1.5 from the left wall", {-46.5f, 20}, true, false, false, false},
        {"exactly 2 from the left wall", {-46, 20}, false, false, false, false},
        {"past the left wall", {-60, 20}, true, false, false, false},
        {"1.5 from the right wall", {46.5f, 20}, false, true, false, false},
        {"lower edge 1.9 above the ground", {0, 4.9f}, false, false, true, false},
        {"lower edge 2.0 above the ground", {0, 5}, false, false, false, false},
        {"1.5 under the sky", {0, 35.5f}, false, false, false, true},
        {"bottom left corner", {-46.5f, 4.5f}, true, false, true, false},
        {"bottom right corner", {46.5f, 4.5f}, false, true, true, false},
        {"top left corner", {-46.5f, 35.5f}, true, false, false, true},
        {"top right corner", {46.5f, 35.5f}, false, true, false, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Place writes the position without clipping, which is how a case can start outside the
        // stage at -60.
        Place(mover, c.position);
        Step();
        const auto& state = mover->collisionState;
        EXPECT_EQ(state.left, c.left);
        EXPECT_EQ(state.right, c.right);
        EXPECT_EQ(state.below, c.below);
        EXPECT_EQ(state.above, c.above);
        EXPECT_EQ(mover->isGrounded(), c.below);
        EXPECT_EQ(mover->hitWall(), c.left || c.right);
        EXPECT_EQ(mover->hitSky(), c.above);
        EXPECT_EQ(state.hasCollision(), c.left || c.right || c.below || c.above);
    }
}

// The reverse of the clipping rule: contact uses colliderSize and ignores the body collider, while
// clipping uses the body collider and ignores colliderSize.
TEST_F(MovementTest, ContactFlagsUseTheAuthoredSizeNotTheBodyCollider) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 6.5f});
    mover->colliderSize = {4, 10};  // lower edge 1.5 above the ground; the 6-high body is 3.5 above
    Step();
    EXPECT_TRUE(mover->isGrounded());
}

// Each Step compares its ground flag with the one before. At y 4 the lower edge is 1 above the
// ground, so the second Step goes from air to ground and reports a landing; the third finds ground
// in both frames. After take-off, wasGroundedLastFrame likewise stays true for one frame.
TEST_F(MovementTest, BecameGroundedHoldsForExactlyOneFrameAfterLanding) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    Step();
    EXPECT_FALSE(mover->isGrounded());

    Place(mover, {0, 4});
    Step();
    EXPECT_TRUE(mover->becameGroundedThisFrame());
    EXPECT_FALSE(mover->wasGroundedLastFrame());

    Step();
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_FALSE(mover->becameGroundedThisFrame());
    EXPECT_TRUE(mover->wasGroundedLastFrame());

    Place(mover, {0, 20});
    Step();
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_TRUE(mover->wasGroundedLastFrame());
    Step();
    EXPECT_FALSE(mover->wasGroundedLastFrame());
}

struct ClipCase {
    const char* name;
    bx::Vec2 start, delta, end;
};

// The body's half size is kept inside each edge: -40 - 20 would be -60 but ends at -48, which puts
// the left side on -50. Each axis is clipped on its own, so a corner stops both.
TEST_F(MovementTest, MovesEndWithTheBodyEdgeOnTheStageEdgeAndMovesAwayAreNotClipped) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    mover->colliderSize = {10, 10};  // the contact size plays no part in clipping
    const ClipCase cases[] = {
        {"inside the stage", {0, 20}, {3, -4}, {3, 16}},
        {"past the left wall", {-40, 20}, {-20, 0}, {-48, 20}},
        {"away from the left wall", {-48, 20}, {5, 0}, {-43, 20}},
        {"past the right wall", {40, 20}, {20, 0}, {48, 20}},
        {"away from the right wall", {48, 20}, {-5, 0}, {43, 20}},
        {"through the ground", {0, 10}, {0, -20}, {0, 3}},
        {"up from the ground", {0, 3}, {0, 5}, {0, 8}},
        {"through the sky", {0, 30}, {0, 20}, {0, 37}},
        {"into the top right corner", {40, 30}, {20, 20}, {48, 37}},
        {"into the bottom left corner", {-40, 10}, {-20, -20}, {-48, 3}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(mover, c.start);
        mover->move(c.delta);
        EXPECT_FLOAT_EQ(At(mover).x, c.end.x);
        EXPECT_FLOAT_EQ(At(mover).y, c.end.y);
    }
}

TEST_F(MovementTest, VelocityIsTheLastDisplacementOverTheFrameTime) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    // Velocity needs a frame time to divide by, so a frame must pass before the first move.
    Step();  // a 1/60 s frame
    mover->move(bx::Vec2{1, -0.5f});
    EXPECT_NEAR(mover->velocity.x, 60, 1e-3);
    EXPECT_NEAR(mover->velocity.y, -30, 1e-3);

    mover->move(bx::Vec2{-60, 0});  // clipped at the wall: the clipped move counts
    // The fighter goes from x 1 to -48, so the distance is 49, not the 60 asked for.
    EXPECT_NEAR(mover->velocity.x, (-48 - 1) * 60.0f, 1e-2);

    mover->move(bx::Vec2{});
    EXPECT_EQ(mover->velocity, (bx::Vec2{0, 0}));

    mover->move(bx::Vec2{1, 0});
    // With no frame time there is nothing to divide by. The move is still applied, from -47 to
    // -45, but the velocity keeps its last value of 60.
    world().SetTimeScale(0);
    Step();  // paused: a frame of no time
    mover->move(bx::Vec2{2, 0});
    EXPECT_NEAR(mover->velocity.x, 60, 1e-3);
    EXPECT_FLOAT_EQ(At(mover).x, -45);
}

// One bad component rejects the whole displacement, so the valid 1 beside it is not applied
// either. move and moveATK share the single report, which keeps a fault repeated each frame from
// flooding the log.
TEST_F(MovementTest, DisplacementThatIsNotANumberIsLoggedOnceAndIgnored) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mover->move(bx::Vec2{nan, 1});
    mover->moveATK(bx::Vec2{1, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(At(mover), (bx::Vec2{0, 20}));
    EXPECT_EQ(mover->velocity, (bx::Vec2{0, 0}));
    EXPECT_EQ(logs().Count("not a number"), 1u);
    EXPECT_TRUE(logs().Contains("Player", "FighterMoveController2D.move"));
}

TEST_F(MovementTest, ShadowShowsOnlyOnTheGroundFollowsTheFighterAndStaysFlat) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 3});
    bx::GameObject* body = mover->gameObject().FindChild("BODY");
    bx::GameObject* shadow = mover->shadowObj;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow, body->FindChild("SHADOW"));

    for (float x : {10.0f, 25.5f, -30.0f}) {
        mover->move(bx::Vec2{x - At(mover).x, 0});
        Step();
        EXPECT_TRUE(shadow->activeSelf());
        EXPECT_FLOAT_EQ(shadow->position().x, x);
        EXPECT_FLOAT_EQ(shadow->position().y, 0);
    }

    // Mirrored and tilted body: the shadow is still level.
    body->SetLocalScale({-1, 1, 1});
    // The shadow is a child of BODY and would inherit the mirroring and the tilt, so the
    // controller has to level it again in the Step.
    body->SetRotation(30);
    Step();
    EXPECT_NEAR(shadow->rotation(), 0, 1e-4);
    EXPECT_NEAR(shadow->up().x, 0, 1e-5);
    EXPECT_NEAR(shadow->up().y, 1, 1e-5);

    mover->move(bx::Vec2{0, 10});
    Step();
    EXPECT_FALSE(shadow->activeSelf());
}

struct AttackCase {
    const char* name;
    bx::Vec2 opponent, start, delta, end;
    uint32_t mask = bx::LayerBit(kEnemyLayer);
};

// Two 4 x 6 bodies touch at 4 apart in x or 6 in y, so an opponent at x 10 stops the mover at 6. A
// blocked move ends at the point of contact without sliding: (8, 2) meets the body after 6/8 of
// the way, at y 21.5. When the bodies already overlap, moving further in is refused but moving out
// is free, so a fighter cannot get stuck.
TEST_F(MovementTest, AttackMovesStopAgainstTheOpponentsBody) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    FighterMoveController2D* opponent = MakeFighter("NPC", kEnemyLayer, {10, 20});
    const AttackCase cases[] = {
        {"straight at the opponent", {10, 20}, {0, 20}, {20, 0}, {6, 20}},
        {"short of the opponent", {10, 20}, {0, 20}, {3, 0}, {3, 20}},
        // A ray from the centre (y 20) passes under this body (y 21 to 27); the bodies still meet.
        {"at an opponent a little higher", {10, 24}, {0, 20}, {20, 0}, {6, 20}},
        {"down onto an opponent below", {0, 5}, {0, 20}, {0, -20}, {0, 11}},
        {"diagonally into the opponent", {10, 20}, {0, 20}, {8, 2}, {6, 21.5f}},
        {"into a body closer than half the width", {3, 20}, {0, 20}, {1, 0}, {0, 20}},
        {"out of a body it overlaps", {3, 20}, {0, 20}, {-1, 0}, {-1, 20}},
        {"up along the side of a body it touches", {4, 20}, {0, 20}, {0, 1}, {0, 21}},
        {"with no enemy layers", {10, 20}, {0, 20}, {20, 0}, {20, 20}, 0},
        {"at an opponent by the wall", {47, 20}, {40, 20}, {20, 0}, {43, 20}},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(opponent, c.opponent);
        Place(mover, c.start);
        mover->EnemyMask = c.mask;
        mover->moveATK(c.delta);
        EXPECT_NEAR(At(mover).x, c.end.x, 1e-3);
        EXPECT_NEAR(At(mover).y, c.end.y, 1e-3);
    }
}

// The mask is set here to show that move ignores it; only moveATK stops at bodies.
TEST_F(MovementTest, OrdinaryMovesPassThroughTheOpponent) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    MakeFighter("NPC", kEnemyLayer, {10, 20});
    mover->EnemyMask = bx::LayerBit(kEnemyLayer);
    mover->move(bx::Vec2{20, 0});
    EXPECT_FLOAT_EQ(At(mover).x, 20);
}

TEST_F(MovementTest, DashOffsetIsAlwaysTwentyLongWhateverTheOpponentPosition) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    bool quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const bx::Vec2 offset = mover->CalDashPosition({static_cast<float>(i * 7 - 1000), -3.0f * i});
        const float length = offset.Length();
        ASSERT_TRUE(std::fabs(length - 20) < 1e-3f || length == 0) << "draw " << i << " length " << length;
        // One slot per pair of signs: 1 is added for negative x and 2 for negative y, so (-, -)
        // lands in slot 3.
        quadrants[(offset.x < 0 ? 1 : 0) + (offset.y < 0 ? 2 : 0)] = true;
    }
    for (bool seen : quadrants) EXPECT_TRUE(seen);
}

TEST_F(MovementTest, ClampToStageKeepsThePlacedBodyInside) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    EXPECT_EQ(mover->ClampToStage({-70, -20, 5}), (bx::Vec3{-48, 3, 5}));
    EXPECT_EQ(mover->ClampToStage({60, 45, 0}), (bx::Vec3{48, 37, 0}));
    EXPECT_EQ(mover->ClampToStage({7, 9, 0}), (bx::Vec3{7, 9, 0}));

    // The usual limits cross here, 0 + 2 = 2 on the left and 3 - 2 = 1 on the right, so the body
    // goes to the middle, 1.5.
    mover->SetStage({.left = 0, .right = 3, .sky = 40, .ground = 0}, "Map/Narrow");  // narrower than the body
    EXPECT_FLOAT_EQ(mover->ClampToStage({-10, 20, 0}).x, 1.5f);
}

// Only the faulty axis loses its limits: x runs freely to -100, while y still stops at 3.
TEST_F(MovementTest, StageWithEdgesOutOfOrderIsLoggedAndThatAxisLeftOpen) {
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    mover->SetStage({.left = 10, .right = -10, .sky = 40, .ground = 0}, "Map/Broken");
    EXPECT_TRUE(logs().Contains("Map/Broken", "'left'"));
    mover->move(bx::Vec2{-100, 0});
    EXPECT_FLOAT_EQ(At(mover).x, -100);
    mover->move(bx::Vec2{0, -100});
    EXPECT_FLOAT_EQ(At(mover).y, 3);  // the floor still holds
}

TEST_F(MovementTest, FighterWithoutAStageIsLoggedAndMovesUnclipped) {
    // The tag has to go before MakeFighter, because the stage has already been looked up when that
    // call returns.
    stage_->SetTag("Untagged");
    FighterMoveController2D* mover = MakeFighter("Player", kPlayerLayer, {0, 20});
    EXPECT_TRUE(logs().Contains("Player", "mapInfo"));
    EXPECT_TRUE(logs().Contains("\"MAP\""));
    mover->move(bx::Vec2{-100, -100});
    EXPECT_EQ(At(mover), (bx::Vec2{-100, -80}));
    Step();
    EXPECT_FALSE(mover->collisionState.hasCollision());
}

}  // namespace
}  // namespace movement_test
