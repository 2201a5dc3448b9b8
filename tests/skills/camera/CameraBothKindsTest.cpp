// The rules both battle cameras share, checked on each: the view inside the stage limits, the
// zoom thresholds, the end-of-match close-ups and the return to both fighters after a revival.
#include <cmath>

#include "skills/camera/CameraFixture.h"
#include "skills/camera/OrthographicCameraControl.h"
#include "skills/camera/PerspectiveCameraControl.h"

namespace camera_test {
namespace {

// What a controller shows now: its zoom (size or field of view) and its half view at the
// fighters' plane, as its framing works them out.
struct View {
    float zoom, halfWidth, halfHeight;
};
View ViewOf(const OrthographicCameraControl& c, const bx::Camera& camera) {
    return {camera.orthographicSize, camera.orthographicSize * c.screenRaito, camera.orthographicSize};
}
View ViewOf(const PerspectiveCameraControl& c, const bx::Camera& camera) {
    return {camera.fieldOfView, c.HalfWidth(camera.fieldOfView), c.HalfHeight(camera.fieldOfView)};
}

// Each kind's numbers on the test stage: the close and wide zooms, the one-target zoom of the end
// close-up, and the largest distance apart that keeps the close zoom (its view width less the
// two paddings).
struct OrthoKind {
    using Control = OrthographicCameraControl;
    static constexpr float kZoomIn = 60, kZoomOut = 100, kEndZoom = 70;
    static float CloseApart() { return 2 * 60 * 16.0f / 9.0f - 100; }  // 113.3
};
struct PerspKind {
    using Control = PerspectiveCameraControl;
    static constexpr float kZoomIn = 40, kZoomOut = 60, kEndZoom = 60;
    static float CloseApart() { return 150 * 2 * std::tan(20 * bx::kDegToRad) * 16.0f / 9.0f - 100; }  // 94.1
};

template <class Kind>
class BothCameras : public CameraFixture<typename Kind::Control> {
protected:
    View view() const { return ViewOf(*this->control, *this->camera); }
};

using Kinds = ::testing::Types<OrthoKind, PerspKind>;
TYPED_TEST_SUITE(BothCameras, Kinds);

TYPED_TEST(BothCameras, TheViewStaysInsideTheStageLimitsForEveryPairOfPositions) {
    // Close, apart, in each corner, one high above, beyond the walls and the limits.
    const bx::Vec2 pairs[][2] = {
        {{-20, 14}, {30, 14}},     {{-280, 14}, {-200, 14}},  {{200, 14}, {290, 60}},
        {{-150, 14}, {150, 14}},   {{0, 150}, {40, 14}},      {{-60, 14}, {-10, 120}},
        {{-295, 250}, {295, 250}}, {{290, -15}, {-290, -15}}, {{-500, 14}, {-480, 14}},
        {{480, 400}, {500, 400}},  {{0, 14}, {0, 14}},
    };
    this->Start(pairs[0][0], pairs[0][1]);
    for (const auto& pair : pairs) {
        this->Place(pair[0], pair[1]);
        this->StepSeconds(4);
        const View v = this->view();
        const bx::Vec3 c = this->centre();
        SCOPED_TRACE(::testing::Message()
                     << "P1 " << pair[0].x << "," << pair[0].y << "  P2 " << pair[1].x << "," << pair[1].y);
        EXPECT_GE(c.x - v.halfWidth, -300 - 1e-3);
        EXPECT_LE(c.x + v.halfWidth, 300 + 1e-3);
        EXPECT_GE(c.y - v.halfHeight, -20 - 1e-3);
        EXPECT_LE(c.y + v.halfHeight, 260 + 1e-3);
        EXPECT_FLOAT_EQ(c.z, -10);
    }
}

TYPED_TEST(BothCameras, ZoomsOutJustPastTheCloseViewAndBackInBelowIt) {
    const float edge = TypeParam::CloseApart();
    struct Case {
        float apart, expect;
    };
    const Case cases[] = {{10, TypeParam::kZoomIn},
                          {edge - 1, TypeParam::kZoomIn},
                          {edge + 1, TypeParam::kZoomOut},
                          {300, TypeParam::kZoomOut},
                          {edge - 1, TypeParam::kZoomIn}};  // and back in once they close up
    this->Start({-5, 14}, {5, 14});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        this->Place({-c.apart / 2, 14}, {c.apart / 2, 14});
        this->StepSeconds(3);
        EXPECT_NEAR(this->view().zoom, c.expect, 0.05f);
    }
}

TYPED_TEST(BothCameras, TheEndCloseUpsFrameOneFighterAtTheEndZoom) {
    this->Start({-60, 14}, {60, 14});
    this->StepSeconds(1);
    this->control->ShowEndGameP2();
    this->StepSeconds(2);
    EXPECT_FALSE(this->control->showAllTarget);
    EXPECT_NEAR(this->view().zoom, TypeParam::kEndZoom, 0.05f);
    EXPECT_NEAR(this->centre().x, 60, 0.01f);
    EXPECT_NEAR(this->centre().y, std::max(14.0f, -20 + this->view().halfHeight), 0.01f);
    this->control->ShowEndGameP1();
    this->StepSeconds(2);
    EXPECT_NEAR(this->centre().x, -60, 0.01f);
    // A winner near a wall: the close-up stays inside the limits.
    this->p1->SetPosition({-295, 14, 0});
    this->StepSeconds(2);
    EXPECT_NEAR(this->centre().x - this->view().halfWidth, -300, 0.01f);
}

TYPED_TEST(BothCameras, AfterARevivalTheCameraFramesBothFightersAgain) {
    this->Start({-60, 14}, {60, 14});
    this->StepSeconds(1);
    this->control->ShowEndGameP2();  // the opponent won: its close-up
    this->StepSeconds(2);
    this->control->ResetShow();
    EXPECT_TRUE(this->control->showAllTarget);
    this->StepSeconds(3);
    EXPECT_NEAR(this->view().zoom, TypeParam::kZoomOut, 0.05f);  // 120 apart: the wide view
    EXPECT_NEAR(this->centre().x, 0, 0.01f);
    // The fight goes on: the camera follows both, not the last close-up's fighter.
    this->Place({100, 14}, {200, 14});
    this->StepSeconds(3);
    EXPECT_NEAR(this->centre().x, 150, 0.01f);
}

}  // namespace
}  // namespace camera_test
