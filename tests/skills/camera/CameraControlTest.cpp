/*
 * Checks the exact zooms, positions and speeds of the two battle cameras, mostly the orthographic
 * one, on a stage limited to -300 to 300 across and -20 to 260 up. Start puts the fighters in
 * place and sets the camera up, Place moves them later, and stepping a few seconds lets the eased
 * zoom and position settle before they are read. Tests that need other stage limits, or no stage
 * record, arrange that before Start. The orthographic size is half the view's height, so half its
 * width is size * 16 / 9.
 */
#include <cmath>

#include "skills/camera/CameraFixture.h"
#include "skills/camera/OrthographicCameraControl.h"
#include "skills/camera/PerspectiveCameraControl.h"

namespace camera_test {
namespace {

using Ortho = CameraFixture<OrthographicCameraControl>;
using Persp = CameraFixture<PerspectiveCameraControl>;

TEST_F(Ortho, SetUpPlacesTheCameraAtTheStartPointAtTheCloseZoom) {
    Start({-20, 14}, {20, 14});
    EXPECT_EQ(centre(), (bx::Vec3{0, 40, -10}));
    EXPECT_EQ(camera->projection, bx::Projection::Orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 60);
    // Twice the close size of 60; the width follows from the 16:9 screen as 213.3.
    EXPECT_FLOAT_EQ(control->minCamHeight, 120);
    EXPECT_NEAR(control->minCamWidth, 120 * 16.0f / 9.0f, 1e-3);
    EXPECT_EQ(control->skillActiveFx, backdrop);
    EXPECT_EQ(backdrop->localScale(), (bx::Vec3{0.7f, 0.6f, 1}));
    EXPECT_TRUE(control->showAllTarget);
    EXPECT_TRUE(control->isInitDone);
}

TEST_F(Ortho, NothingMovesBeforeTheTargetsAreSet) {
    // Start is not called here, so the controller has no targets and must leave the rig where it
    // was put.
    rig->SetPosition({5, 5, -10});
    Step(10);
    EXPECT_EQ(centre(), (bx::Vec3{5, 5, -10}));
}

struct ZoomCase {
    float apart;       // horizontal distance between the fighters
    float expectSize;  // the size the zoom settles at
};

// Value-parameterised tests need a fixture that also carries the parameter, which the plain alias
// Ortho does not.
class OrthoZoom : public Ortho, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(OrthoZoom, ZoomsOutOnlyWhenTheFightersNeedTheWideView) {
    const ZoomCase c = GetParam();
    Start({-c.apart / 2, 14}, {c.apart / 2, 14});
    StepSeconds(3);
    // At 110 apart the fighters need 110 + 100 = 210 units, which fits into 213.3, so the size
    // stays 60. At 117 they need 217 and it goes to 100.
    EXPECT_NEAR(camera->orthographicSize, c.expectSize, 0.05f);
}

// The close view is 213.3 units wide: with 100 units of padding, 113.3 apart is the edge.
INSTANTIATE_TEST_SUITE_P(Distances, OrthoZoom,
                         ::testing::Values(ZoomCase{10, 60}, ZoomCase{110, 60}, ZoomCase{117, 100},
                                           ZoomCase{300, 100}));

TEST_F(Ortho, AFighterHighAboveTheOtherZoomsOut) {
    // Both stand at the same x, so only the height can ask for the wide view.
    Start({0, 14}, {0, 90});  // 76 + 100 > 120
    StepSeconds(3);
    EXPECT_NEAR(camera->orthographicSize, 100, 0.05f);
}

TEST_F(Ortho, KeepsBothFightersInViewAndTheViewInsideTheStageLimits) {
    const bx::Vec2 pairs[][2] = {{{-20, 14}, {30, 14}},   {{-280, 14}, {-200, 14}}, {{200, 14}, {290, 60}},
                                 {{-150, 14}, {150, 14}}, {{0, 150}, {40, 14}},     {{-60, 14}, {-10, 120}}};
    Start(pairs[0][0], pairs[0][1]);
    for (const auto& pair : pairs) {
        Place(pair[0], pair[1]);
        // The camera starts from where the last pair left it, so it gets time to settle before the
        // limits are checked.
        StepSeconds(4);
        const float h = camera->orthographicSize, w = h * 16.0f / 9.0f;
        const bx::Vec3 c = centre();
        SCOPED_TRACE(::testing::Message()
                     << "P1 " << pair[0].x << "," << pair[0].y << "  P2 " << pair[1].x << "," << pair[1].y);
        EXPECT_GE(c.x - w, -300 - 1e-3);
        EXPECT_LE(c.x + w, 300 + 1e-3);
        EXPECT_GE(c.y - h, -20 - 1e-3);
        EXPECT_LE(c.y + h, 260 + 1e-3);
        for (bx::Vec2 p : pair) {
            // The widest pair is 300 apart and the wide view 355.6 across, so the limits and both
            // fighters can be satisfied together.
            EXPECT_LE(std::fabs(p.x - c.x), w);
            EXPECT_LE(std::fabs(p.y - c.y), h);
        }
        EXPECT_FLOAT_EQ(c.z, -10);
    }
}

TEST_F(Ortho, APlayerFarFromTheOpponentStaysInViewFirst) {
    // Widened so that the limits do not decide the position: 800 apart is far more than the 355.6
    // units of the wide view.
    stage->settings.cameraLimitLeft = -2000;
    stage->settings.cameraLimitRight = 2000;
    Start({-400, 14}, {400, 14});
    StepSeconds(6);
    const float w = camera->orthographicSize * 16.0f / 9.0f;
    // The player keeps SIZE_PADDING - 1 inside the left edge; the opponent is out of view.
    EXPECT_NEAR(centre().x, -400 + w - 49, 0.01f);
}

TEST_F(Ortho, AViewWiderThanTheLimitsAlignsToTheRightAndTopLimits) {
    stage->settings.cameraLimitLeft = -50;
    stage->settings.cameraLimitRight = 50;
    stage->settings.cameraLimitBottom = 0;
    stage->settings.cameraLimitTop = 40;
    Start({-10, 14}, {10, 14});
    StepSeconds(3);
    const float h = camera->orthographicSize, w = h * 16.0f / 9.0f;
    // At size 60 the view is 213.3 by 120 units, but the limits leave only 100 by 40, so one side
    // has to give way. The centre ends at x = 50 - 106.7 = -56.7 and y = 40 - 60 = -20.
    EXPECT_NEAR(centre().x + w, 50, 1e-3);
    EXPECT_NEAR(centre().y + h, 40, 1e-3);
}

TEST_F(Ortho, MovesAtMostLerpDistanceSpdUnitsAFrameWhateverTheFrameTime) {
    Start({-20, 14}, {20, 14});
    StepSeconds(2);
    // Sends the view from 0 towards x = 193.3, the right limit less half the close view, so it
    // still has way to go in each frame measured.
    Place({230, 14}, {270, 14});
    for (float dt : {1.0f / 60, 1.0f / 15, 0.5f}) {
        bx::Vec3 before = centre();
        world().Step(dt);
        // The cap holds per frame, not per second: a frame of half a second may move the view no
        // further than one of a sixtieth.
        EXPECT_LE(bx::Distance(before, centre()), control->lerpDistanceSpd + 1e-3f) << dt;
        EXPECT_GT(bx::Distance(before, centre()), 0);
    }
}

TEST_F(Ortho, EndOfMatchClosesInOnTheChosenFighterAndShowAllComesBack) {
    Start({-60, 14}, {60, 14});
    StepSeconds(1);
    control->ShowEndGameP2();
    StepSeconds(2);
    EXPECT_FALSE(control->showAllTarget);
    EXPECT_NEAR(camera->orthographicSize, 70, 0.05f);
    // Half the view is 124.4 units wide at size 70, so centred on 60 it reaches 184.4 and the
    // stage limit does not push it aside.
    EXPECT_NEAR(centre().x, 60, 0.01f);
    control->ShowEndGameP1();
    StepSeconds(2);
    EXPECT_NEAR(centre().x, -60, 0.01f);
    EXPECT_FLOAT_EQ(control->lerpDistanceSpd, 80);

    // No frame is stepped after this call: the flag, both speeds and the hidden backdrop are set
    // by the call itself.
    control->ShowAll();
    EXPECT_TRUE(control->showAllTarget);
    EXPECT_FLOAT_EQ(control->lerpSizeSpd, 7);
    EXPECT_FLOAT_EQ(control->lerpDistanceSpd, 10);
    EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(Ortho, ShowTargetRaisesTheBackdropTurnedToTheGivenAngle) {
    Start({-60, 14}, {60, 14});
    control->ShowTarget(p2, 30);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_FLOAT_EQ(backdrop->localRotation(), 30);
    StepSeconds(2);
    // ShowTarget closes in to the close size of 60, not to the 70 of the end close-ups.
    EXPECT_NEAR(camera->orthographicSize, 60, 0.05f);
}

TEST_F(Ortho, ADestroyedFighterHoldsTheViewInsteadOfCrashing) {
    Start({-60, 14}, {60, 14});
    StepSeconds(1);
    bx::Vec3 held = centre();
    world().Destroy(p2);
    Step(30);
    // Compared exactly: the view must not drift towards the fighter that is left.
    EXPECT_EQ(centre(), held);
}

TEST_F(Ortho, WithoutAStageRecordTheCameraLogsAndUsesDefaults) {
    // Removes the record but keeps the tagged object, and has to happen before Start, whose setup
    // logs the missing record.
    world().Destroy(stage->gameObject().GetComponent<FakeStage>());
    Step(1);
    Start({-20, 14}, {20, 14});
    EXPECT_TRUE(logs().Contains("the object tagged \"MAP\" has no stage record"));
    Step(5);
}

TEST_F(Ortho, ShakeCallsReachTheShakeOnTheCamera) {
    Start({-20, 14}, {20, 14});
    control->ShakeNormal();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    control->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    static int pulses;  // the hook is a plain function pointer, so the count cannot be captured
    pulses = 0;         // and is zeroed here, for every run of the test in the same process
    // The hook is installed after the two plain shakes, so the single call counted comes from
    // ShakeNormalWithFlash.
    control->vibrationOn = [] {
        ++pulses;
        return false;
    };
    control->ShakeNormalWithFlash();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    EXPECT_EQ(pulses, 1);
}

TEST_F(Persp, FramesWithTheFieldOfViewAtTheStageDepth) {
    Start({-20, 14}, {20, 14});
    EXPECT_EQ(camera->projection, bx::Projection::Perspective);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(backdrop->localScale(), (bx::Vec3{0.4f, 0.3f, 1}));
    const float t = std::tan(20 * bx::kDegToRad);
    // The view height at distance 150 is twice 150 * tan of half the angle: for 40 degrees, 300 *
    // 0.364 = 109.2.
    EXPECT_NEAR(control->minCamHeight, 150 * 2 * t, 1e-3);
    Place({-200, 14}, {200, 14});
    StepSeconds(4);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.05f);
    // At 60 degrees the half height is 150 * tan 30 = 86.6 and the half width 154.0, which the
    // checks below hold against the stage limits.
    const float w = control->HalfWidth(camera->fieldOfView), h = control->HalfHeight(camera->fieldOfView);
    EXPECT_GE(centre().x - w, -300 - 1e-3);
    EXPECT_LE(centre().x + w, 300 + 1e-3);
    EXPECT_GE(centre().y - h, -20 - 1e-3);
}

}  // namespace
}  // namespace camera_test
