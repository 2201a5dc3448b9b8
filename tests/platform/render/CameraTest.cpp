/*
 * Checks how cameras map between the world and a 1280x720 screen whose y runs downwards, with the
 * view centre at (640, 360). The tests cover both projections, the way back from screen to world,
 * the choice of the main camera and the parallax layers that shift with a camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class CameraTest : public WorldFixture {
protected:
    Camera* MakeCamera(Vec3 at, Projection projection = Projection::Orthographic) {
        GameObject* o = world().CreateObject("Camera");
        o->SetPosition(at);
        auto* c = o->AddComponent<Camera>();
        c->projection = projection;
        return c;
    }
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* c = MakeCamera({0, 0, 0});
    // Ten units over 720 pixels give 72 pixels a unit, so y 5 is the top row and y -5 lands on
    // 720. At zoom 2 the top is y 2.5.
    c->orthographicSize = 5;
    EXPECT_FLOAT_EQ(c->WorldToScreen({0, 5}).y, 0);
    EXPECT_FLOAT_EQ(c->WorldToScreen({0, -5}).y, 720);
    EXPECT_FLOAT_EQ(c->WorldToScreen({0, 0}).x, 640);
    c->zoom = 2;  // shows half as much
    EXPECT_FLOAT_EQ(c->WorldToScreen({0, 2.5f}).y, 0);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenInBothProjections) {
    for (Projection p : {Projection::Orthographic, Projection::Perspective}) {
        Camera* c = MakeCamera({3, -2, -12}, p);
        c->fieldOfView = 50;
        // The points all lie at z 0: a screen point alone has no depth, so the way back can only
        // restore x and y for a known plane.
        for (Vec3 w : {Vec3{0, 0, 0}, Vec3{4.5f, 1.25f, 0}, Vec3{-7, 3, 0}}) {
            Vec3 back = c->ScreenToWorld(c->WorldToScreen(w));
            EXPECT_NEAR(back.x, w.x, 1e-4f);
            EXPECT_NEAR(back.y, w.y, 1e-4f);
        }
        world().Destroy(&c->gameObject());
        Step();
    }
}

TEST_F(CameraTest, CameraFollowsItsObject) {
    Camera* c = MakeCamera({0, 0, 0});
    c->gameObject().SetPosition({2, 1, 0});
    EXPECT_FLOAT_EQ(c->WorldToScreen({2, 1}).x, 640);
    EXPECT_FLOAT_EQ(c->WorldToScreen({2, 1}).y, 360);
}

TEST_F(CameraTest, PerspectiveZoomsWithTheCameraDistanceAndShrinksFarPoints) {
    Camera* c = MakeCamera({0, 0, -10}, Projection::Perspective);
    c->fieldOfView = 90;  // half height = distance
    EXPECT_NEAR(c->HalfHeight(), 10, 1e-4f);
    c->gameObject().SetPosition({0, 0, -5});  // closer: a zoom in
    EXPECT_NEAR(c->HalfHeight(), 5, 1e-4f);
    // At distance 5, y 2 lies 360 * 2 / 5 = 144 pixels above the centre; for the point at z 5 the
    // distance is 10 and only 72 pixels remain.
    float nearY = c->WorldToScreen({0, 2, 0}).y;
    float farY = c->WorldToScreen({0, 2, 5}).y;  // behind the plane: closer to the centre
    EXPECT_LT(360 - farY, 360 - nearY);
    // At z 0 the object is at the plane: the `distance` field stands in.
    c->gameObject().SetPosition({0, 0, 0});
    c->distance = 7;
    EXPECT_NEAR(c->HalfHeight(), 7, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneWithTheHighestDepth) {
    Camera* a = MakeCamera({});
    Camera* b = MakeCamera({});
    b->depth = 3;
    EXPECT_EQ(Camera::Main(world()), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world()), a);
}

TEST_F(CameraTest, ParallaxLayerMovesByItsFactorOfTheCameraMotion) {
    Camera* c = MakeCamera({});
    struct Case {
        float factor;
        float expectedX;  // layer x after the camera moves by 10
    };
    for (Case k : {Case{0, 1}, Case{0.5f, 6}, Case{1, 11}}) {
        // Puts the camera back before the layer is made. Otherwise it would still stand at 10 from
        // the case before, and the move below would be no motion at all.
        c->gameObject().SetPosition({0, 0, 0});
        GameObject* o = world().CreateObject("Layer");
        o->SetPosition({1, 0, 0});
        auto* layer = o->AddComponent<ParallaxLayer>();
        layer->factor = {k.factor, k.factor};
        c->gameObject().SetPosition({10, 0, 0});
        layer->Apply(*c);
        // The layer starts at 1 and moves by factor * 10, so factor 0.5 gives 1 + 5 = 6.
        EXPECT_FLOAT_EQ(o->position().x, k.expectedX) << "factor " << k.factor;
        // A layer fixed to the camera keeps its place on screen.
        if (k.factor == 1) {
            // The layer is at 11 and the camera at 10, still one unit apart as at the start, which
            // is 72 pixels right of the centre.
            EXPECT_FLOAT_EQ(c->WorldToScreen(o->position()).x, 640 + 72 * 1);
        }
    }
}

}  // namespace
}  // namespace bx::test
