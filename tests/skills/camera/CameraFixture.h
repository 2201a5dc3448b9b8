/*
 * Builds the scene that camera tests run in: a tagged stage with fixed settings, two fighters, and
 * a rig that carries the controller under test, with a backdrop and a lens as its children. The
 * controller type is a template parameter, so the same scene serves different controllers. A test
 * calls Start to place the fighters and hand them to the controller, then reads the rig's position
 * or the lens's camera.
 */
#pragma once
// A stage record, two fighters and a camera rig in a headless world, for the battle camera.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "skills/camera/CameraShake.h"
#include "skills/camera/CameraStage.h"
#include "support/WorldFixture.h"

namespace camera_test {

class FakeStage : public bx::Component, public ICameraStage {
public:
    CameraStageSettings settings;
    CameraStageSettings cameraSettings() const override { return settings; }
};

// A stage 600 units wide whose close view (size 60) is 213 units wide.
inline CameraStageSettings TestStage() {
    CameraStageSettings s;
    s.cameraType = CAMERA_TYPE::ORTHOGRAPHIC;
    s.cameraStartPoint = {0, 40, -10};
    s.zoomInOrthographicSize = 60;
    s.zoomOutOrthographicSize = 100;
    s.zoomInFov = 40;
    s.zoomOutFov = 60;
    s.cameraDepth = 150;
    // These limits span -300 to 300, the 600 units named above. The close view is 120 units high,
    // twice the orthographic size of 60.
    s.cameraLimitLeft = -300;
    s.cameraLimitRight = 300;
    s.cameraLimitBottom = -20;
    s.cameraLimitTop = 260;
    return s;
}

template <class TControl>
class CameraFixture : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        // The base must run first, because the objects below are created in its world.
        WorldFixture::SetUp();
        bx::GameObject* map = world().CreateObject("Stage");
        map->SetTag("MAP");
        stage = map->AddComponent<FakeStage>();
        stage->settings = TestStage();
        p1 = world().CreateObject("P1");
        p2 = world().CreateObject("P2");
        rig = world().CreateObject("INGAME_CAM");
        rig->SetTag("INGAME_CAM");
        backdrop = world().CreateObject("SkillActiveFx", rig);
        lens = world().CreateObject("MainCamera", rig);
        camera = lens->AddComponent<bx::Camera>();
        shake = lens->AddComponent<CameraShake>();
        // The controller goes on last, once the tagged stage, the backdrop and the lens with its
        // camera are in place.
        control = rig->AddComponent<TControl>();
    }
    void Place(bx::Vec2 a, bx::Vec2 b) {
        p1->SetPosition({a.x, a.y, 0});
        p2->SetPosition({b.x, b.y, 0});
    }
    // Positions are set before the hand-over, so the controller's first sight of the fighters is
    // at a and b.
    void Start(bx::Vec2 a, bx::Vec2 b) {
        Place(a, b);
        control->SetCameraTarget(p1, p2);
    }
    bx::Vec3 centre() const { return rig->position(); }

    FakeStage* stage = nullptr;
    bx::GameObject *p1 = nullptr, *p2 = nullptr, *rig = nullptr, *backdrop = nullptr, *lens = nullptr;
    bx::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    TControl* control = nullptr;
};

}  // namespace camera_test
