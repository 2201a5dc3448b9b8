/*
 * Frames the fight by changing the camera's view size. Each step picks the size wanted, eases the
 * camera towards it, works out a centre and moves the controller. The centre is computed from the
 * size just reached, not the one aimed for, so it suits the view as it stands in mid-zoom.
 */
#include "skills/camera/OrthographicCameraControl.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

OrthographicCameraControl::OrthographicCameraControl() {
    // In each framing the order is zoomSpeed, moveSpeed, zoom. The 0 makes ApplyFraming leave
    // oneOrthographicSize alone.
    showAllFraming = {7, 10, 0};
    showTargetFraming = {50, 80, 60};
    showEndGameFraming = {50, 80, 70};
}

void OrthographicCameraControl::SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) {
    FindParts({0.7f, 0.6f, 1});
    targetOrthographicSize = mapInfo.zoomInOrthographicSize;
    if (mainCamera) {
        mainCamera->projection = bx::Projection::Orthographic;
        // Set directly, so the fight opens at the close zoom without easing in.
        mainCamera->orthographicSize = targetOrthographicSize;
    }
    screenRaito = ScreenRatio();
    // The close view's full size, which NeedsWideView tests against: a half-height of 80 gives 160
    // high and, at 16:9, about 284 wide.
    minCamHeight = 2 * mapInfo.zoomInOrthographicSize;
    minCamWidth = screenRaito * minCamHeight;
    playerP1 = p1 ? p1->handle() : bx::ObjectHandle{};
    npcP2 = p2 ? p2->handle() : bx::ObjectHandle{};
    showAllTarget = true;
    CameraControl::SetCameraTarget(p1, p2);
}

void OrthographicCameraControl::UpdateOffset() {
    if (!mainCamera) return;
    const float dt = world().time().deltaTime;
    const float z = mapInfo.cameraStartPoint.z;
    if (showAllTarget) {
        bx::GameObject* p1 = Resolve(playerP1);
        bx::GameObject* p2 = Resolve(npcP2);
        if (!p1 || !p2) return;  // a fighter being replaced: hold the view
        bx::Vec2 a = p1->position().xy(), b = p2->position().xy();
        targetOrthographicSize =
            NeedsWideView(a, b) ? mapInfo.zoomOutOrthographicSize : mapInfo.zoomInOrthographicSize;
        // From 80 towards 110 at speed 7, a frame of 0.02 s closes 0.14 of the gap and gives 84.2.
        // Without Clamp01 a long frame would overshoot; at speed 50 a frame of 0.02 s or more
        // arrives at once.
        float size =
            bx::Lerp(mainCamera->orthographicSize, targetOrthographicSize, bx::Clamp01(dt * lerpSizeSpd));
        mainCamera->orthographicSize = size;
        bx::Vec2 c = FrameBoth(a, b, size * screenRaito, size, 1, false);
        // z stays at the start point's depth; zooming is left to the view size.
        targetPosition = {c.x, c.y, z};
    } else {
        bx::GameObject* t = Resolve(cacheTarget);
        // With the followed fighter gone, both zoom and position hold still.
        if (!t) return;
        targetOrthographicSize = oneOrthographicSize;
        float size =
            bx::Lerp(mainCamera->orthographicSize, targetOrthographicSize, bx::Clamp01(dt * lerpSizeSpd));
        mainCamera->orthographicSize = size;
        // A single target is simply centred; only the stage limits can push it off the middle.
        bx::Vec2 c = ClampToLimits(t->position().xy(), size * screenRaito, size);
        targetPosition = {c.x, c.y, z};
    }
    MoveTowardsTarget(lerpDistanceSpd);
}

void OrthographicCameraControl::ApplyFraming(const CameraFraming& framing) {
    lerpSizeSpd = framing.zoomSpeed;
    lerpDistanceSpd = framing.moveSpeed;
    if (framing.zoom > 0) oneOrthographicSize = framing.zoom;
}
