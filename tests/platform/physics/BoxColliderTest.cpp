/*
 * Checks how a box collider takes on its layer, size and offset, from code or from template JSON,
 * and what physics makes of them. Both ways in refuse bad values: the problem is logged and the
 * value from before stays. Results are read from the collider itself and, where it matters that
 * physics has followed, through raycasts or the world's collider count.
 */
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/templates/FieldReader.h"

namespace bx::test {
namespace {

using BoxColliderTest = PhysicsScene;

TEST_F(BoxColliderTest, LayerFollowsTheObjectUntilSetAndOutOfRangeIsIgnored) {
    BoxCollider* box = Box("Box", {5, 0}, {1, 1});
    box->gameObject().SetLayer(4);
    EXPECT_EQ(box->layer(), 4);
    // The ray runs straight into the box and only looks at layer 4, so a hit shows that physics
    // knows the new layer as well.
    EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}, 10, LayerBit(4)));

    box->SetLayer(7);
    EXPECT_EQ(box->layer(), 7);
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 10, LayerBit(4)));
    EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}, 10, LayerBit(7)));

    log::Capture capture;
    // Layers run from 0 to 31. Both calls are logged and leave 7 in place.
    box->SetLayer(32);
    box->SetLayer(-2);
    EXPECT_EQ(box->layer(), 7);
    EXPECT_EQ(capture.Count("outside 0..31"), 2u);

    // Unlike -2, -1 is a valid argument: it drops the collider's own layer and follows the object
    // again, which is still on 4.
    box->SetLayer(-1);
    EXPECT_EQ(box->layer(), 4);
}

TEST_F(BoxColliderTest, NegativeOrNonFiniteSizeIsLoggedAndKept) {
    BoxCollider* box = Box("Box", {0, 0}, {2, 3});
    log::Capture capture;
    box->SetSize({-1, 3});
    box->SetSize({1, INFINITY});
    box->SetOffset({NAN, 0});
    // A bad vector is refused as a whole: the valid 3 and 1 beside the bad numbers are not taken
    // either.
    EXPECT_EQ(box->size(), (Vec2{2, 3}));
    EXPECT_EQ(box->offset(), (Vec2{}));
    EXPECT_EQ(capture.Count("BoxCollider"), 3u);
}

TEST_F(BoxColliderTest, CornersAreTurnedAndScaledWithTheObject) {
    BoxCollider* box = Box("Box", {1, 2}, {2, 1}, 0, 90);
    box->gameObject().SetLocalScale({2, 1, 1});
    box->SetOffset({1, 0});
    Vec2 corners[4];
    // With the offset, local x runs from 0 to 2 and y from -0.5 to 0.5. Scaling makes x run to 4,
    // and the quarter turn maps (x, y) to (-y, x). The first corner (0, -0.5) becomes (0.5, 0)
    // and, moved by (1, 2), ends at (1.5, 2). Corners go counter-clockwise from the local lower
    // left.
    box->WorldCorners(corners);
    // Local x (scaled by 2) points up after the quarter turn.
    const Vec2 expected[4] = {{1.5f, 2}, {1.5f, 6}, {0.5f, 6}, {0.5f, 2}};
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], expected[i], 1e-4f, "corner " + std::to_string(i));
    ExpectNear(box->WorldCenter(), {1, 4}, 1e-4f, "center");
}

TEST(BoxColliderFields, TemplateFieldsAreRead) {
    Json json = Json::parse(R"({"size": [2, 3], "offset": [0.5, -1], "layer": 9, "enabled": false})");
    FieldReader reader(json, "Characters/PLAYER.json", "PLAYER/BODY/BoxCollider");
    // Has no object yet: fields can be read before the collider belongs to a world.
    BoxCollider box;
    box.ReadFields(reader);
    EXPECT_EQ(box.size(), (Vec2{2, 3}));
    EXPECT_EQ(box.offset(), (Vec2{0.5f, -1}));
    EXPECT_FALSE(box.enabled());

    World world;
    GameObject* object = world.CreateObject("BODY");
    object->AttachComponent(std::make_unique<BoxCollider>());
    auto* attached = object->GetComponent<BoxCollider>();
    FieldReader again(json, "Characters/PLAYER.json", "PLAYER/BODY/BoxCollider");
    attached->ReadFields(again);
    // Fields are read before waking, so the collider wakes up already disabled and isn't added to
    // physics until it is enabled.
    object->WakeComponents();
    EXPECT_EQ(attached->layer(), 9);
    EXPECT_EQ(world.physics().ColliderCount(), 0u) << "authored disabled";
    attached->SetEnabled(true);
    EXPECT_EQ(world.physics().ColliderCount(), 1u);
}

TEST(BoxColliderFields, BadFieldsAreLoggedWithFileAndFieldAndKeepDefaults) {
    // A negative width, text in place of a vector and a layer above 31.
    Json json = Json::parse(R"({"size": [-2, 3], "offset": "left", "layer": 40})");
    log::Capture capture;
    FieldReader reader(json, "Characters/PLAYER.json", "PLAYER/BODY/BoxCollider");
    BoxCollider box;
    box.ReadFields(reader);
    EXPECT_EQ(box.size(), (Vec2{1, 1}));
    EXPECT_EQ(box.offset(), (Vec2{}));
    EXPECT_TRUE(capture.Contains("Characters/PLAYER.json", "BoxCollider.size"));
    EXPECT_TRUE(capture.Contains("Characters/PLAYER.json", "BoxCollider.offset"));
    EXPECT_TRUE(capture.Contains("Characters/PLAYER.json", "BoxCollider.layer"));

    World world;
    GameObject* object = world.CreateObject("BODY");
    // The object's layer 3 shows in the end that the refused 40 left the collider following its
    // object.
    object->SetLayer(3);
    object->AttachComponent(std::make_unique<BoxCollider>());
    auto* attached = object->GetComponent<BoxCollider>();
    FieldReader again(json, "Characters/PLAYER.json", "PLAYER/BODY/BoxCollider", /*quiet=*/true);
    attached->ReadFields(again);
    EXPECT_EQ(attached->layer(), 3) << "follows the object";
}

}  // namespace
}  // namespace bx::test
