#pragma once
// The battle camera of a stage with an orthographic view: zooms by view size.
#include "skills/camera/CameraControl.h"

class OrthographicCameraControl : public CameraControl {
public:
    static constexpr float kDefaultLerpSizeSpd = 7;       // per second, fraction of the gap
    static constexpr float kDefaultLerpDistanceSpd = 10;  // world units per frame

    float targetOrthographicSize = 0;  // half view height the zoom moves towards, world units
    float oneOrthographicSize = 60;    // half view height in one-target mode
    float lerpSizeSpd = kDefaultLerpSizeSpd;
    float lerpDistanceSpd = kDefaultLerpDistanceSpd;
    float screenRaito = 16.0f / 9.0f;  // screen width / height

    void SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) override;
    void ResetShow() override;
    void UpdateOffset() override;
    void ShowAll() override;
    void ShowTarget(bx::GameObject* target, float rotation) override;
    void ShowEndGameP1() override;
    void ShowEndGameP2() override;
};
