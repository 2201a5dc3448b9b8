// The movement controller built from a fighter template: its fields, the parts it finds, and the
// faults in content it reports.
#include <gtest/gtest.h>

#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/movement/FighterMovementComponents.h"
#include "fighter/movement/FighterMovementFixture.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"

namespace movement_test {
namespace {

// Builds a fighter from JSON through the template system and checks what the movement controller
// makes of it. Instantiate adds the given fields to a controller entry, attaches a body and shadow
// unless told not to, and returns the component it finds on the new object. The tests then read
// the controller and the log, and a few also move the fighter to show that a reported fault leaves
// it usable.
class MovementTemplateTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        // Templates name components by type, so these must be registered before a test
        // instantiates one.
        bx::RegisterEngineComponents(bx::ComponentRegistry::Shared());
        RegisterFighterMovementComponents(bx::ComponentRegistry::Shared());
    }

    // A fighter template whose controller has the given fields; body on the player's layer.
    FighterMoveController2D* Instantiate(const char* controllerFields, bool withBody = true) {
        bx::Json controller = bx::Json::parse(controllerFields);
        controller["type"] = "FighterMoveController2D";
        bx::Json doc = {{"name", "PLAYER"}, {"position", {0, 20}}, {"components", {controller}}};
        if (withBody) {
            doc["children"] = bx::Json::parse(R"([{ "name": "BODY", "layer": 8,
                "components": [{ "type": "BoxCollider", "size": [4, 6] }],
                "children": [{ "name": "SHADOW", "position": [0, -3] }] }])");
        }
        bx::GameObject* fighter = bx::Templates::InstantiateJson(world(), doc, "Characters/PLAYER.json");
        // Null when the template cannot be built or has no controller, so callers assert on the
        // result before using it.
        return fighter ? fighter->GetComponent<FighterMoveController2D>() : nullptr;
    }
};

TEST_F(MovementTemplateTest, FieldsAreReadAndTheStageBodyAndShadowFound) {
    FighterMoveController2D* mover = Instantiate(R"({ "EnemyMask": [9, 11], "colliderSize": [3, 5] })");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->EnemyMask, bx::LayerBit(9) | bx::LayerBit(11));
    EXPECT_EQ(mover->colliderSize, (bx::Vec2{3, 5}));
    ASSERT_NE(mover->bodyBoxCollider, nullptr);
    EXPECT_EQ(mover->bodyBoxCollider->gameObject().name(), "BODY");
    ASSERT_NE(mover->shadowObj, nullptr);
    EXPECT_EQ(mover->shadowObj->name(), "SHADOW");
    EXPECT_EQ(mover->_mTrans, &mover->gameObject());
    EXPECT_EQ(mover->mapInfo.left, kStage.left);
    EXPECT_EQ(mover->mapInfo.ground, kStage.ground);
    EXPECT_FALSE(logs().Contains("error"));
}

// 512 is 1 shifted left by 9, the same mask as the list [9].
TEST_F(MovementTemplateTest, EnemyMaskMayBeABitMaskAndColliderSizeDefaultsToTheBody) {
    FighterMoveController2D* mover = Instantiate(R"({ "EnemyMask": 512 })");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->EnemyMask, bx::LayerBit(9));
    EXPECT_EQ(mover->colliderSize, kBodySize);
}

// A bad entry rejects its whole field: layer 9 is valid but is dropped along with 40, leaving the
// mask at 0. The negative width likewise discards the size, and the body's 4 x 6 is used.
TEST_F(MovementTemplateTest, BadFieldsAreLoggedWithFileAndFieldAndDefaultsKept) {
    FighterMoveController2D* mover = Instantiate(R"({ "EnemyMask": [9, 40], "colliderSize": [-1, 2] })");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(logs().Contains("Characters/PLAYER.json", "EnemyMask"));
    EXPECT_TRUE(logs().Contains("Characters/PLAYER.json", "colliderSize"));
    EXPECT_EQ(mover->EnemyMask, 0u);
    EXPECT_EQ(mover->colliderSize, kBodySize);
}

// Layer 8 is removed and layer 9 kept, so the move still stops at the opponent: 10 - 4 = 6.
TEST_F(MovementTemplateTest, OwnBodyLayerInTheEnemyMaskIsLoggedAndIgnored) {
    MakeFighter("NPC", kEnemyLayer, {10, 20});
    FighterMoveController2D* mover = Instantiate(R"({ "EnemyMask": [8, 9] })");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(logs().Contains("EnemyMask", "own body layer 8"));
    // Without ignoring it the fighter's own body would stop every attacking move at once.
    mover->moveATK(bx::Vec2{20, 0});
    EXPECT_NEAR(mover->gameObject().position().x, 6, 1e-3);
}

// With no body there is no half width to keep inside the wall, so the root itself stops at -50
// instead of -48. At a distance of 0 it still counts as touching the wall.
TEST_F(MovementTemplateTest, MissingBodyIsLoggedAndMovesClipAtTheRootPoint) {
    FighterMoveController2D* mover = Instantiate(R"({ "EnemyMask": [9] })", false);
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(logs().Contains("PLAYER", "bodyBoxCollider"));
    EXPECT_EQ(mover->shadowObj, nullptr);
    mover->moveATK(bx::Vec2{-100, 0});
    EXPECT_FLOAT_EQ(mover->gameObject().position().x, kStage.left);
    Step();  // no shadow to show: nothing breaks
    EXPECT_TRUE(mover->hitWall());
}

}  // namespace
}  // namespace movement_test
