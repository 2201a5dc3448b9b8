#pragma once
// The battle camera of a stage with a perspective view: zooms by field of view at a fixed depth.
#include "skills/camera/CameraControl.h"

class PerspectiveCameraControl : public CameraControl {
public:
    // The framings without a template; the camera's template sets them (Prefabs/Camera).
    PerspectiveCameraControl();

    float targetFOV = 0;             // degrees the zoom moves towards
    float oneFOV = 50;               // degrees in one-target mode
    float lerpFOVSpd = 7;            // per second, fraction of the gap (the framing's zoomSpeed)
    float lerpDistanceSpd = 50;      // world units per frame (the framing's moveSpeed)
    float camAspect = 16.0f / 9.0f;  // the camera's width / height

    void SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) override;
    void UpdateOffset() override;

    // Visible half-height and half-width at the fighters' plane for a field of view.
    float HalfHeight(float fov) const;
    float HalfWidth(float fov) const;

protected:
    void ApplyFraming(const CameraFraming& framing) override;
};
