/*
 * Frames the fight by changing the field of view. The angle is eased first, then HalfHeight and
 * HalfWidth turn it into world units at the fighters' plane, where the shared framing and limit
 * rules work. Those sizes rest on mapInfo and camAspect, which SetCameraTarget fills before the
 * first step.
 */
#include "skills/camera/PerspectiveCameraControl.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

// Half the angle spans half the height: at depth 100, 60 degrees give about 57.7 and 45 degrees
// about 41.4.
float PerspectiveCameraControl::HalfHeight(float fov) const {
    return mapInfo.cameraDepth * std::tan(fov * 0.5f * bx::kDegToRad);
}

// At depth 100, 45 degrees and 16:9 the full width is about 147.3; less 20 and halved, that is
// 63.6 instead of 73.6, so each side gives up 10.
float PerspectiveCameraControl::HalfWidth(float fov) const {
    // 20 units narrower than the true view: the edges of a perspective stage are kept clear.
    return (2 * mapInfo.cameraDepth * std::tan(fov * 0.5f * bx::kDegToRad) * camAspect - 20) * 0.5f;
}

PerspectiveCameraControl::PerspectiveCameraControl() {
    // The third number is a field of view in degrees; 0 leaves oneFOV as it is.
    showAllFraming = {7, 80, 0};
    showTargetFraming = {50, 50, 50};
    showEndGameFraming = {50, 80, 60};
}

void PerspectiveCameraControl::SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) {
    FindParts({0.4f, 0.3f, 1});
    targetFOV = mapInfo.zoomInFov;
    if (mainCamera) {
        mainCamera->projection = bx::Projection::Perspective;
        mainCamera->fieldOfView = targetFOV;
        // The camera gets the same depth that the half-size formulas use, so computed and drawn
        // view agree.
        mainCamera->distance = mapInfo.cameraDepth;
    }
    camAspect = ScreenRatio();
    minCamHeight = mapInfo.cameraDepth * 2 * std::tan(targetFOV * 0.5f * bx::kDegToRad);
    // The full visible width, without the 20 units HalfWidth takes off.
    minCamWidth = minCamHeight * camAspect;
    playerP1 = p1 ? p1->handle() : bx::ObjectHandle{};
    npcP2 = p2 ? p2->handle() : bx::ObjectHandle{};
    showAllTarget = true;
    CameraControl::SetCameraTarget(p1, p2);
}

void PerspectiveCameraControl::UpdateOffset() {
    if (!mainCamera) return;
    const float dt = world().time().deltaTime;
    const float z = mapInfo.cameraStartPoint.z;
    if (showAllTarget) {
        bx::GameObject* p1 = Resolve(playerP1);
        bx::GameObject* p2 = Resolve(npcP2);
        // While either fighter cannot be resolved, zoom and position stay as they are.
        if (!p1 || !p2) return;
        bx::Vec2 a = p1->position().xy(), b = p2->position().xy();
        targetFOV = NeedsWideView(a, b) ? mapInfo.zoomOutFov : mapInfo.zoomInFov;
        float fov = bx::Lerp(mainCamera->fieldOfView, targetFOV, bx::Clamp01(dt * lerpFOVSpd));
        mainCamera->fieldOfView = fov;
        // With k 5 a player pulled back into view ends 45 inside the narrowed edge, so 55 inside
        // the true one. The inclusive test already pulls when the player is exactly at the
        // padding.
        bx::Vec2 c = FrameBoth(a, b, HalfWidth(fov), HalfHeight(fov), 5, true);
        targetPosition = {c.x, c.y, z};
    } else {
        bx::GameObject* t = Resolve(cacheTarget);
        if (!t) return;
        targetFOV = oneFOV;
        float fov = bx::Lerp(mainCamera->fieldOfView, targetFOV, bx::Clamp01(dt * lerpFOVSpd));
        mainCamera->fieldOfView = fov;
        // Uses the narrowed width too, so a close-up near a side limit stops 10 units short of it.
        bx::Vec2 c = ClampToLimits(t->position().xy(), HalfWidth(fov), HalfHeight(fov));
        targetPosition = {c.x, c.y, z};
    }
    // Both modes end here; the step is per call and not scaled by frame time, unlike the zoom.
    MoveTowardsTarget(lerpDistanceSpd);
}

void PerspectiveCameraControl::ApplyFraming(const CameraFraming& framing) {
    lerpFOVSpd = framing.zoomSpeed;
    lerpDistanceSpd = framing.moveSpeed;
    if (framing.zoom > 0) oneFOV = framing.zoom;
}
