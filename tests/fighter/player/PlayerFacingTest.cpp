// Facing the opponent, and body-space offsets turned into world positions.
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace player_test {
namespace {

struct FacingCase {
    float opponentX;
    bool facingRight;
};

class PlayerFacing : public PlayerTest, public ::testing::WithParamInterface<FacingCase> {};

// The player stands at x = 10, so the rows at 9.99, 10 and 10.01 bracket the switch: only an
// opponent strictly to the right turns the fighter right.
TEST_P(PlayerFacing, FlipsExactlyWhenTheOpponentPassesAndEqualXCountsAsLeft) {
    player_->InitFighter({Level(1000)});
    root_->SetPosition({10, 5});
    opponent_->gameObject().SetPosition({GetParam().opponentX, 5});
    player_->UpdateFacingEnemy();
    EXPECT_EQ(player_->isFacingRight, GetParam().facingRight);
    // Facing shows as the sign of the body's x scale, so the body's children are mirrored with it.
    EXPECT_EQ(body_->localScale().x, GetParam().facingRight ? 1.0f : -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFacing,
                         ::testing::Values(FacingCase{-20, false}, FacingCase{9.99f, false},
                                           FacingCase{10, false}, FacingCase{10.01f, true},
                                           FacingCase{40, true}));

struct SpawnCase {
    const char* name;
    bx::Vec2 opponent;  // the player stands at (0, 0)
    bool tilt;          // ForceFacingEnemy: tilted toward the opponent even on the ground
    bx::Vec2 expected;  // world position of the offset (10, 2)
};

class PlayerSpawnPosition : public PlayerTest, public ::testing::WithParamInterface<SpawnCase> {};

// The same offset goes through the body's transform in every row. UpdateFacingEnemy only mirrors
// it, while ForceFacingEnemy also rotates the body toward the opponent.
TEST_P(PlayerSpawnPosition, OffsetFollowsTheBodysMirrorAndTilt) {
    const SpawnCase& c = GetParam();
    player_->InitFighter({Level(1000)});
    opponent_->gameObject().SetPosition(c.opponent);
    if (c.tilt) {
        player_->ForceFacingEnemy();
    } else {
        player_->UpdateFacingEnemy();
    }
    const bx::Vec3 p = player_->CalculatorSpawnPosition({10, 2, 0});
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
}

// Turning (10, 2) by 45 degrees gives x = 7.071 - 1.414 = 5.657 and y = 7.071 + 1.414 = 8.485. The
// left-hand case has the same y and the negated x.
constexpr float kDiag = 7.0710678f;  // 10 / sqrt(2)

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSpawnPosition,
    ::testing::Values(
        SpawnCase{"FacingRight", {30, 0}, false, {10, 2}},
        SpawnCase{"FacingLeftIsMirrored", {-30, 0}, false, {-10, 2}},
        // (10, 2) turned 45 degrees up toward an opponent up and to the right.
        SpawnCase{"TiltedRight", {10, 10}, true, {kDiag - 2 / 1.41421356f, kDiag + 2 / 1.41421356f}},
        SpawnCase{
            "TiltedLeftIsMirrored", {-10, 10}, true, {-kDiag + 2 / 1.41421356f, kDiag + 2 / 1.41421356f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, SpawnMarkerSitsUnderTheBodyAndIsMadeOnce) {
    player_->InitFighter({Level(1000)});
    bx::GameObject* marker = player_->tmpTrans;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), body_);
    // A second set-up must reuse the marker, otherwise every call would leave one more child under
    // the body.
    player_->InitFighter({Level(1000)});
    EXPECT_EQ(player_->tmpTrans, marker);
}

TEST_F(PlayerTest, BuildingNamesTheFighterScalesTheFigureAndNormalisesTheBody) {
    // The odd scale shows what set-up does to each axis: x keeps its sign but becomes one unit
    // long (-2 to -1), y becomes 1, and z stays 3. The opponent stands to the right, yet the body
    // remains mirrored, so set-up alone does not turn the fighter.
    body_->SetLocalScale({-2, 0.5f, 3});
    collider_->SetEnabled(false);
    const CharacterInfo* level = Level(1000);
    player_->InitFighter({level});
    EXPECT_EQ(root_->name(), "Player_Tester");
    EXPECT_EQ(sprite_->localScale(), (bx::Vec3{15, 15, 1}));
    EXPECT_EQ(body_->localScale(), (bx::Vec3{-1, 1, 3}));
    EXPECT_TRUE(collider_->enabled());
    EXPECT_EQ(player_->bodyTrans, body_);
}

// The fixture adds no FighterMoveController2D, which is what gets logged. Two frames later the
// opponent has still heard of one switch only, the one made by StartFight.
TEST_F(PlayerTest, MissingPartsAreLoggedOnceAndTheFighterStillFights) {
    player_->InitFighter({Level(1000)});
    EXPECT_EQ(logs().Count("the fighter has no"), 1u);
    EXPECT_TRUE(logs().Contains("Player_Tester", "FighterMoveController2D"));
    player_->StartFight();
    Step(2);
    EXPECT_EQ(opponent_->told.size(), 1u);
}

TEST_F(PlayerTest, FighterWithoutABodyIsLoggedAndSpawnsAtItsRoot) {
    // Destroying the body takes its collider and sprite along, so set-up has only the root to work
    // with.
    world().Destroy(body_);
    Step();
    root_->SetPosition({4, 6});
    player_->InitFighter({Level(1000)});
    EXPECT_TRUE(logs().Contains("Player_Tester", "no child \"BODY\""));
    player_->StartFight();
    player_->UpdateFacingEnemy();
    // With no body to mirror or tilt it, the offset is added to the root's position: (4, 6) + (1,
    // 2) = (5, 8).
    const bx::Vec3 p = player_->CalculatorSpawnPosition({1, 2, 0});
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 8, 1e-4f);
}

}  // namespace
}  // namespace player_test
