/*
 * Sweeps a unit box through a scene of two unit boxes and compares the first contact with results
 * worked out by hand. The wall covers x 4.5 to 5.5 and y -0.5 to 0.5; the diamond is the same box
 * turned by 45 degrees around (5, 10) on layer 2, so that masks can pick one of them. A distance
 * of zero makes the cast an overlap test, with its own rules for point and normal. Bad arguments
 * give no hit and a logged error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTestScene.h"

namespace bx::test {
namespace {

constexpr float kTol = 1e-3f;
const float kHalfRoot2 = std::sqrt(0.5f);
// From the centre to a corner, about 0.707. A turned unit box reaches this far to each side, not
// 0.5.
const float kHalfDiagonal = std::sqrt(0.5f);  // of a unit box turned 45 degrees

class BoxCastTest : public PhysicsScene {
protected:
    void SetUp() override {
        Box("Wall", {5, 0}, {1, 1});
        Box("Diamond", {5, 10}, {1, 1}, /*layer=*/2, /*rotation=*/45);
    }
};

struct CastCase {
    const char* what;
    Vec2 center;
    float angle;
    Vec2 direction;
    float distance;
    uint32_t mask;
    const char* hit;  // nullptr: no hit
    float hitDistance;
    Vec2 point, normal;       // on a face contact any point of the face line through point will do
    bool exactPoint = false;  // a corner contact has just the one point
};

TEST_F(BoxCastTest, SweptBoxReportsItsFirstContact) {
    const Vec2 unit{1, 1};
    // Distances are the travel of the box's centre: from x 0 its front is at 0.5, so the wall's
    // face at 4.5 is 4 away. At y 1.1 the square box has its bottom at 0.6 and passes over the top
    // at 0.5. Turned, it reaches down to 1.1 - 0.707 = 0.393. At height 0.5 its slanted edge is
    // 0.107 ahead of the centre, so it meets the wall's corner after 4.5 - 0.107 = 4.393.
    const CastCase cases[] = {
        {"face to face", {0, 0.3f}, 0, {1, 0}, 100, kAllLayers, "Wall", 4, {4.5f, 0.3f}, {-1, 0}},
        {"too short", {0, 0.3f}, 0, {1, 0}, 3.9f, kAllLayers, nullptr, 0, {}, {}},
        {"moving away", {0, 0.3f}, 0, {-1, 0}, 100, kAllLayers, nullptr, 0, {}, {}},
        {"passes above", {0, 1.1f}, 0, {1, 0}, 100, kAllLayers, nullptr, 0, {}, {}},
        // Turned, the same box reaches down far enough to catch the wall's corner on its edge.
        {"turned box catches the corner",
         {0, 1.1f},
         45,
         {1, 0},
         100,
         kAllLayers,
         "Wall",
         4.5f - (0.5f - (1.1f - kHalfDiagonal)),
         {4.5f, 0.5f},
         {-kHalfRoot2, kHalfRoot2},
         true},
        {"turned collider",
         {0, 10},
         0,
         {1, 0},
         100,
         LayerBit(2),
         "Diamond",
         4.5f - kHalfDiagonal,
         {5 - kHalfDiagonal, 10},
         {-1, 0},
         true},
        {"falling onto the top", {5.2f, 3}, 0, {0, -1}, 100, kAllLayers, "Wall", 2, {5.2f, 0.5f}, {0, 1}},
        // Within Box2D's contact skin: gliding just over the top is no hit, starting just short is.
        {"glides just above", {0, 1.005f}, 0, {1, 0}, 100, kAllLayers, nullptr, 0, {}, {}},
        {"starts just short", {3.995f, 0}, 0, {1, 0}, 1, kAllLayers, "Wall", 0.005f, {4.5f, 0}, {-1, 0}},
        {"starts overlapping", {4.8f, 0}, 0, {1, 0}, 10, kAllLayers, "Wall", 0, {4.8f, 0}, {-1, 0}},
        {"mask skips", {0, 0.3f}, 0, {1, 0}, 100, LayerBit(2), nullptr, 0, {}, {}},
    };
    for (const CastCase& c : cases) {
        RaycastHit hit = physics().BoxCast(c.center, unit, c.angle, c.direction, c.distance, c.mask);
        ASSERT_EQ(NameOf(hit), c.hit ? c.hit : "(none)") << c.what;
        // A miss has nothing more to compare; its name was checked above.
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, kTol) << c.what;
        ExpectNear(hit.normal, c.normal, kTol, c.what);
        // Measures the gap only along the normal, so sliding along the face costs nothing while a
        // point off the face fails.
        EXPECT_NEAR((hit.point - c.point).Dot(c.normal), 0, kTol) << c.what;
        if (c.exactPoint) ExpectNear(hit.point, c.point, kTol, c.what);
    }
}

struct OverlapCastCase {
    const char* what;
    Vec2 center;
    float angle;
    uint32_t mask;
    const char* hit;
};

TEST_F(BoxCastTest, ZeroDistanceIsAnOverlapTest) {
    // At x 5.9 the box begins at 5.4, inside the wall's right side at 5.5; at 6.1 it begins at 5.6
    // and is clear.
    const OverlapCastCase cases[] = {
        {"overlapping", {5.9f, 0}, 0, kAllLayers, "Wall"},
        {"just apart", {6.1f, 0}, 0, kAllLayers, nullptr},
        {"above, square", {5, 1.1f}, 0, kAllLayers, nullptr},
        {"above, turned down into it", {5, 1.1f}, 45, kAllLayers, "Wall"},
        {"masked out", {5, 0}, 0, LayerBit(2), nullptr},
    };
    for (const OverlapCastCase& c : cases) {
        RaycastHit hit = physics().BoxCast(c.center, {1, 1}, c.angle, {1, 0}, 0, c.mask);
        ASSERT_EQ(NameOf(hit), c.hit ? c.hit : "(none)") << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit.distance, 0) << c.what;
        // An overlap has no single contact, so the box's own centre is reported, with the normal
        // against the cast direction.
        ExpectNear(hit.point, c.center, kTol, c.what);
        ExpectNear(hit.normal, {-1, 0}, kTol, c.what);
    }
    // Without a direction the normal points from the collider to the box.
    RaycastHit still = physics().BoxCast({5.9f, 0}, {1, 1}, 0, {0, 0}, 0);
    ASSERT_TRUE(still);
    ExpectNear(still.normal, {1, 0}, kTol, "no direction");
}

TEST_F(BoxCastTest, ZeroDirectionOrEmptyBoxIsAnErrorWithoutHit) {
    log::Capture capture;
    // A zero direction is only an error when there is a distance to travel; with distance 0 it was
    // accepted above.
    EXPECT_FALSE(physics().BoxCast({0, 0.3f}, {1, 1}, 0, {0, 0}, 10));
    EXPECT_TRUE(capture.Contains("BoxCast", "direction is zero"));
    // A box without width and a negative distance are both refused, although each sits right on
    // the wall.
    EXPECT_FALSE(physics().BoxCast({5, 0}, {0, 1}, 0, {1, 0}, 0));
    EXPECT_FALSE(physics().BoxCast({5, 0}, {1, 1}, 0, {1, 0}, -2));
    EXPECT_EQ(capture.Count("not valid"), 2u);
}

}  // namespace
}  // namespace bx::test
