#pragma once
// The battle camera of a stage with a perspective view: zooms by field of view at a fixed depth.
#include "skills/camera/CameraControl.h"

class PerspectiveCameraControl : public CameraControl {
public:
    static constexpr float kDefaultLerpFOVSpd = 7;        // per second, fraction of the gap
    static constexpr float kDefaultLerpDistanceSpd = 50;  // world units per frame

    float targetFOV = 0;  // degrees the zoom moves towards
    float oneFOV = 50;    // degrees in one-target mode
    float lerpFOVSpd = kDefaultLerpFOVSpd;
    float lerpDistanceSpd = kDefaultLerpDistanceSpd;
    float camAspect = 16.0f / 9.0f;  // the camera's width / height

    void SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) override;
    void ResetShow() override;
    void UpdateOffset() override;
    void ShowAll() override;
    void ShowTarget(bx::GameObject* target, float rotation) override;
    void ShowEndGameP1() override;
    void ShowEndGameP2() override;

    // Visible half-height and half-width at the fighters' plane for a field of view.
    float HalfHeight(float fov) const;
    float HalfWidth(float fov) const;
};
