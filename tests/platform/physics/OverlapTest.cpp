/*
 * Checks the point and box overlap queries against three fixed boxes: A spans x -1 to 1, B on
 * layer 2 spans 0 to 2, and C is a unit square turned 45 degrees around (10, 0). Tables of cases
 * run over this scene, and one result vector is reused from case to case, so a query has to
 * replace its contents instead of appending. Invalid input must empty the vector too.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTestScene.h"

namespace bx::test {
namespace {

class OverlapTest : public PhysicsScene {
protected:
    void SetUp() override {
        Box("A", {0, 0}, {2, 2});
        Box("B", {1, 0}, {2, 2}, /*layer=*/2);
        Box("C", {10, 0}, {1, 1}, /*layer=*/0, /*rotation=*/45);
    }
    std::vector<BoxCollider*> found{nullptr, nullptr};  // stale entries must not survive a query
};

struct PointCase {
    const char* what;
    Vec2 point;
    uint32_t mask;
    const char* names;  // in registration order
};

TEST_F(OverlapTest, PointListsEveryColliderContainingItInRegistrationOrder) {
    // C reaches 0.707 from its centre along each axis, so 0.69 above it is inside. At (10.45,
    // 0.45) the offsets add up to 0.9, which is past the slanted side.
    const PointCase cases[] = {
        {"inside both", {0.5f, 0}, kAllLayers, "A,B"},
        {"inside one", {-0.9f, 0}, kAllLayers, "A"},
        {"inside none", {5, 0}, kAllLayers, ""},
        {"mask", {0.5f, 0}, LayerBit(2), "B"},
        {"on an edge counts", {1, 0}, kAllLayers, "A,B"},
        {"inside the turned box", {10, 0.69f}, kAllLayers, "C"},
        {"in its bounds but outside the turned box", {10.45f, 0.45f}, kAllLayers, ""},
    };
    for (const PointCase& c : cases) {
        size_t count = physics().OverlapPoint(c.point, found, c.mask);
        EXPECT_EQ(Names(found), c.names) << c.what;
        EXPECT_EQ(count, found.size()) << c.what;
    }
}

struct BoxCase {
    const char* what;
    Vec2 center, size;
    float angle;
    uint32_t mask;
    const char* names;
};

TEST_F(OverlapTest, BoxListsEveryColliderItOverlapsInRegistrationOrder) {
    // B ends at x 2. The 0.8 box at 2.5 starts at 2.1 and misses it; turned by 45 degrees, its
    // corner reaches 2.5 - 0.566 = 1.934 and touches B.
    const BoxCase cases[] = {
        {"across all", {5, 0}, {12, 1}, 0, kAllLayers, "A,B,C"},
        {"across all, masked", {5, 0}, {12, 1}, 0, LayerBit(2), "B"},
        {"in the gap", {2.5f, 0}, {0.8f, 0.8f}, 0, kAllLayers, ""},
        {"turned into the gap's edge", {2.5f, 0}, {0.8f, 0.8f}, 45, kAllLayers, "B"},
        {"above the turned box", {10, 1.3f}, {1, 1}, 0, kAllLayers, ""},
        {"inside one", {-0.5f, 0}, {0.2f, 0.2f}, 0, kAllLayers, "A"},
    };
    for (const BoxCase& c : cases) {
        size_t count = physics().OverlapBox(c.center, c.size, c.angle, found, c.mask);
        EXPECT_EQ(Names(found), c.names) << c.what;
        EXPECT_EQ(count, found.size()) << c.what;
    }
}

TEST_F(OverlapTest, InvalidInputIsLoggedAndFindsNothing) {
    log::Capture capture;
    EXPECT_EQ(physics().OverlapBox({0, 0}, {-1, 1}, 0, found), 0u);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(physics().OverlapPoint({0, NAN}, found), 0u);
    EXPECT_EQ(capture.Count("not valid"), 2u);
}

}  // namespace
}  // namespace bx::test
