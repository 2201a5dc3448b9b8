/*
 * Checks raycasts and how the collision queries follow changes to colliders. The first tests use a
 * fixed scene or their own small worlds for hit order, distance, normals and rejected input. The
 * later ones switch, destroy, move, mirror or flatten a collider that is already registered, then
 * query again, so a shape or registration left over from before the change shows up as a wrong
 * hit. Several of them ask the ray, box cast and overlap queries the same question, since these
 * must agree on which colliders count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTestScene.h"

namespace bx::test {
namespace {

constexpr float kTol = 1e-3f;
using CollisionQueries = PhysicsScene;
// Length of each component of a unit vector at 45 degrees, as in the normals of the turned box.
const float kHalfRoot2 = std::sqrt(0.5f);

// On y 0, Near covers x 4.5 to 5.5 and Far 9.5 to 10.5, Far being twice as tall. Turned is a
// diamond around (0, 6) whose corners lie 1.414 from its centre, so its lowest point is at y
// 4.586, clear of the rays along x.
class RaycastTest : public PhysicsScene {
protected:
    void SetUp() override {
        Box("Near", {5, 0}, {1, 1});
        Box("Far", {10, 0}, {1, 2}, /*layer=*/3);
        Box("Turned", {0, 6}, {2, 2}, /*layer=*/0, /*rotation=*/45);
    }
};

struct RayCase {
    const char* what;
    Vec2 origin, direction;
    float distance;
    uint32_t mask;
    const char* hit;  // nullptr: no hit
    float hitDistance;
    Vec2 point, normal;
};

TEST_F(RaycastTest, FirstHitAlongTheRayComesBackWithPointNormalAndDistance) {
    // A ray that starts inside a box hits at distance 0, at its own origin, with the reversed unit
    // direction as normal, even when its length is 0. "passes beside" runs at y 0.6, above Near's
    // top at 0.5, and stops at 9 because Far, reaching up to y 1, would be hit at 9.5. For the
    // turned box, the ray at x 0.5 meets the lower right side 0.5 above the lowest corner: 6 -
    // 1.414 + 0.5 = 5.086.
    const RayCase cases[] = {
        {"nearest of two", {0, 0}, {1, 0}, 100, kAllLayers, "Near", 4.5f, {4.5f, 0}, {-1, 0}},
        {"direction is normalized", {0, 0}, {7, 0}, 100, kAllLayers, "Near", 4.5f, {4.5f, 0}, {-1, 0}},
        {"unbounded distance", {0, 0}, {1, 0}, INFINITY, kAllLayers, "Near", 4.5f, {4.5f, 0}, {-1, 0}},
        {"from the other side", {20, 0.5f}, {-1, 0}, 100, kAllLayers, "Far", 9.5f, {10.5f, 0.5f}, {1, 0}},
        {"mask skips the nearer", {0, 0}, {1, 0}, 100, LayerBit(3), "Far", 9.5f, {9.5f, 0}, {-1, 0}},
        {"mask matches nothing", {0, 0}, {1, 0}, 100, LayerBit(5), nullptr, 0, {}, {}},
        {"too short", {0, 0}, {1, 0}, 4.4f, kAllLayers, nullptr, 0, {}, {}},
        {"passes beside", {0, 0.6f}, {1, 0}, 9, kAllLayers, nullptr, 0, {}, {}},
        {"turned box face",
         {0.5f, 0},
         {0, 1},
         100,
         kAllLayers,
         "Turned",
         6 - std::sqrt(2.0f) + 0.5f,
         {0.5f, 6 - std::sqrt(2.0f) + 0.5f},
         {kHalfRoot2, -kHalfRoot2}},
        {"starts inside", {5, 0.2f}, {1, 0}, 100, kAllLayers, "Near", 0, {5, 0.2f}, {-1, 0}},
        {"starts inside, diagonal",
         {5, 0},
         {1, 1},
         100,
         kAllLayers,
         "Near",
         0,
         {5, 0},
         {-kHalfRoot2, -kHalfRoot2}},
        {"starts inside a masked-out box", {5, 0}, {1, 0}, 100, LayerBit(3), "Far", 4.5f, {9.5f, 0}, {-1, 0}},
        {"zero length inside", {5, 0}, {0, 1}, 0, kAllLayers, "Near", 0, {5, 0}, {0, -1}},
        {"zero length outside", {3, 0}, {0, 1}, 0, kAllLayers, nullptr, 0, {}, {}},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit = physics().Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(NameOf(hit), c.hit ? c.hit : "(none)") << c.what;
        // An expected miss has passed the name check by now and has no point or normal to compare.
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, kTol) << c.what;
        ExpectNear(hit.point, c.point, kTol, c.what);
        ExpectNear(hit.normal, c.normal, kTol, c.what);
    }
}

TEST_F(RaycastTest, ZeroDirectionIsAnErrorWithoutHit) {
    log::Capture capture;
    // The origin is inside Near, where a ray with a direction would hit at distance 0; the zero
    // direction has to be rejected before that.
    EXPECT_FALSE(physics().Raycast({5, 0}, {0, 0}, 10));
    EXPECT_TRUE(capture.Contains("Raycast", "direction is zero"));
}

TEST_F(RaycastTest, NegativeOrNanInputIsAnErrorWithoutHit) {
    log::Capture capture;
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, -1));
    EXPECT_FALSE(physics().Raycast({NAN, 0}, {1, 0}, 10));
    EXPECT_EQ(capture.Count("not valid"), 2u);
}

TEST(Raycast, NearestWinsWhateverTheRegistrationOrder) {
    // Each order gets a new world, so one round's colliders cannot affect the other. Far is added
    // between the two possible places for Near, which puts Near first in one round and last in the
    // other.
    for (bool nearFirst : {true, false}) {
        World world;
        auto add = [&](const char* name, float x) {
            GameObject* o = world.CreateObject(name);
            o->SetPosition(Vec2{x, 0});
            o->AddComponent<BoxCollider>();
        };
        if (nearFirst) add("Near", 5);
        add("Far", 10);
        if (!nearFirst) add("Near", 5);
        RaycastHit hit = world.physics().Raycast({0, 0}, {1, 0}, 100);
        // Stops the test on a miss, since the next line follows the collider pointer.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), "Near") << "near registered first: " << nearFirst;
    }
}

// A collider leaves the queries while its object or it is switched off, and comes back with it.
struct SwitchCase {
    const char* what;
    // Called with false, then with true, so a case undoes its own change.
    std::function<void(BoxCollider*, bool on)> set;
};

// The cases share one box, so each must leave it switched on for the next. The box hangs under
// Root because the second case switches off its parent. ColliderCount drops to 0 and returns to 1,
// which shows that a switched-off collider is taken out of the count and comes back just once.
TEST_F(CollisionQueries, InactiveObjectsAndDisabledCollidersAreNotHit) {
    const SwitchCase cases[] = {
        {"object inactive", [](BoxCollider* c, bool on) { c->gameObject().SetActive(on); }},
        {"parent inactive", [](BoxCollider* c, bool on) { c->gameObject().parent()->SetActive(on); }},
        {"collider disabled", [](BoxCollider* c, bool on) { c->SetEnabled(on); }},
    };
    GameObject* root = world.CreateObject("Root");
    BoxCollider* box = Box("Box", {5, 0}, {1, 1}, 0, 0, root);
    std::vector<BoxCollider*> found;
    for (const SwitchCase& c : cases) {
        c.set(box, false);
        EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 100)) << c.what;
        EXPECT_FALSE(physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100)) << c.what;
        EXPECT_EQ(physics().OverlapPoint({5, 0}, found), 0u) << c.what;
        EXPECT_EQ(physics().OverlapBox({5, 0}, {1, 1}, 0, found), 0u) << c.what;
        EXPECT_EQ(physics().ColliderCount(), 0u) << c.what;
        c.set(box, true);
        EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 100).collider, box) << c.what;
        EXPECT_EQ(physics().ColliderCount(), 1u) << c.what;
    }
}

// Queries must skip a destroyed collider at once, while the count is read only after Step. Box
// stands in front of Other, so the ray reaching Other at 8 proves that Box no longer blocks it.
// The first half destroys the whole object, the second passes the collider itself.
TEST_F(CollisionQueries, DestroyedColliderIsNotHitEvenBeforeTheFrameEnds) {
    BoxCollider* box = Box("Box", {5, 0}, {1, 1});
    BoxCollider* other = Box("Other", {8, 0}, {1, 1});
    world.Destroy(&box->gameObject());
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 100).collider, other);
    world.Step();
    EXPECT_EQ(physics().ColliderCount(), 1u);
    world.Destroy(other);
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 100));
    world.Step();
    EXPECT_EQ(physics().ColliderCount(), 0u);
}

// Moves applied after the collider was registered, each checked by a ray and a point at the new place.
struct MoveCase {
    const char* what;
    std::function<void(BoxCollider*)> move;
    // Before the move, nowInside lies outside the box and nowOutside inside it, so a query that
    // still used the old shape would fail both checks.
    Vec2 nowInside, nowOutside;
};

TEST_F(CollisionQueries, ColliderChangedAfterCreationIsFoundAtItsNewPlace) {
    // The box starts as 4 by 1 around (5, 0), covering x 3 to 7 and y -0.5 to 0.5. Turned by 90
    // degrees it covers x 4.5 to 5.5 and y -2 to 2, so (5, 1.5) is in and (6.5, 0) is out. Scaled
    // by 0.5 and 3 it becomes 2 by 3, covering x 4 to 6 and y -1.5 to 1.5.
    const MoveCase cases[] = {
        {"moved",
         [](BoxCollider* c) {
             c->gameObject().SetPosition(Vec2{20, 3});
         },
         {20, 3},
         {5, 0}},
        {"parent moved",
         [](BoxCollider* c) {
             c->gameObject().parent()->Translate(Vec2{0, 4});
         },
         {5, 4},
         {5, 0}},
        {"turned", [](BoxCollider* c) { c->gameObject().SetRotation(90); }, {5, 1.5f}, {6.5f, 0}},
        {"scaled",
         [](BoxCollider* c) {
             c->gameObject().SetLocalScale({0.5f, 3, 1});
         },
         {5, 1.2f},
         {6.5f, 0}},
        {"resized",
         [](BoxCollider* c) {
             c->SetSize({1, 6});
         },
         {5, 2.9f},
         {6.5f, 0}},
        {"offset",
         [](BoxCollider* c) {
             c->SetOffset({0, -5});
         },
         {5, -5},
         {5, 0}},
    };
    for (const MoveCase& c : cases) {
        World fresh;  // each case from the same start
        GameObject* parent = fresh.CreateObject("Parent");
        GameObject* object = fresh.CreateObject("Box", parent);
        object->SetPosition(Vec2{5, 0});
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize({4, 1});
        std::vector<BoxCollider*> found;
        ASSERT_EQ(fresh.physics().OverlapPoint({5, 0}, found), 1u) << c.what;  // synced at the old place

        c.move(box);
        EXPECT_EQ(fresh.physics().OverlapPoint(c.nowInside, found), 1u) << c.what;
        EXPECT_EQ(fresh.physics().OverlapPoint(c.nowOutside, found), 0u) << c.what;
        // The ray starts far off at (-50, -50) and is just long enough to reach nowInside. As that
        // point is within the box, the ray must cross a side before it ends.
        Vec2 toInside = c.nowInside - Vec2{-50, -50};
        EXPECT_EQ(fresh.physics().Raycast({-50, -50}, toInside, toInside.Length()).collider, box) << c.what;
    }
}

// The parent's scale of -1 flips both the local position and the offset: 10 - 2 - 1 = 7, so the
// box covers x 6 to 8. With the offset left unflipped, the centre would be at 9, the point that
// must find nothing. Facing right again, it is 10 + 2 + 1 = 13.
TEST_F(CollisionQueries, ColliderUnderMirroredParentIsAValidBoxAtTheMirroredPlace) {
    GameObject* parent = world.CreateObject("Fighter");
    parent->SetPosition(Vec2{10, 0});
    parent->SetLocalScale({-1, 1, 1});  // facing left
    BoxCollider* body = Box("BODY", {0, 0}, {2, 1}, 0, 0, parent);
    body->gameObject().SetLocalPosition(Vec2{2, 0});
    body->SetOffset({1, 0});  // in front of the body, which is now to the left

    ExpectNear(body->WorldCenter(), {7, 0}, kTol, "center");
    Vec2 corners[4];
    body->WorldCorners(corners);
    // The shoelace sum gives twice the signed area, positive for counter-clockwise corners.
    // Mirroring reverses the winding, so corners passed on in their old order would give -4 here.
    float twiceArea = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(twiceArea, 4, kTol) << "counter-clockwise, area 2";

    RaycastHit hit = physics().Raycast({0, 0}, {1, 0}, 100);
    EXPECT_EQ(hit.collider, body);
    EXPECT_NEAR(hit.distance, 6, kTol);
    ExpectNear(hit.normal, {-1, 0}, kTol, "normal");
    std::vector<BoxCollider*> found;
    EXPECT_EQ(physics().OverlapPoint({7.9f, 0}, found), 1u);
    EXPECT_EQ(physics().OverlapPoint({9, 0}, found), 0u);

    parent->SetLocalScale({1, 1, 1});  // turns to face right: the box swings to the other side
    EXPECT_EQ(physics().OverlapPoint({13, 0}, found), 1u);
    EXPECT_EQ(physics().OverlapPoint({7, 0}, found), 0u);
}

// One box has no width by its size, the other by its object's scale. The overlap box covers x 1 to
// 11, so both stand within it and still must not be found.
TEST_F(CollisionQueries, BoxWithoutAreaIsNeverHit) {
    BoxCollider* flat = Box("Flat", {5, 0}, {0, 2});
    BoxCollider* squashed = Box("Squashed", {8, 0}, {1, 1});
    squashed->gameObject().SetLocalScale({0, 1, 1});
    std::vector<BoxCollider*> found;
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 100));
    EXPECT_FALSE(physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100));
    EXPECT_EQ(physics().OverlapBox({6, 0}, {10, 10}, 0, found), 0u);

    flat->SetSize({1, 2});  // given an area it counts again
    EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 100).collider, flat);
}

// Both boxes are equal in place and size, so every distance ties: 4.5 for the ray from the origin,
// 0 for the casts that start inside. Only registration order can decide, and the second round
// checks that the order follows re-registration, not creation.
TEST_F(CollisionQueries, IdenticalCollidersTieToTheEarliestRegistered) {
    BoxCollider* first = Box("First", {5, 0}, {1, 1});
    BoxCollider* second = Box("Second", {5, 0}, {1, 1});
    std::vector<BoxCollider*> found;
    for (int round = 0; round < 2; ++round) {
        BoxCollider* earliest = round == 0 ? first : second;
        EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 100).collider, earliest) << round;
        EXPECT_EQ(physics().Raycast({5, 0}, {1, 0}, 100).collider, earliest) << round;
        EXPECT_EQ(physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100).collider, earliest) << round;
        EXPECT_EQ(physics().BoxCast({5, 0}, {1, 1}, 0, {1, 0}, 0).collider, earliest) << round;
        physics().OverlapPoint({5, 0}, found);
        EXPECT_EQ(Names(found), round == 0 ? "First,Second" : "Second,First") << round;
        // Switching the first off and on registers it again, behind the second.
        first->SetEnabled(false);
        first->SetEnabled(true);
    }
}

}  // namespace
}  // namespace bx::test
