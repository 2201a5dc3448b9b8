#pragma once
// The battle camera of a stage with an orthographic view: zooms by view size.
#include "skills/camera/CameraControl.h"

class OrthographicCameraControl : public CameraControl {
public:
    // The framings without a template; the camera's template sets them (Prefabs/Camera).
    OrthographicCameraControl();

    float targetOrthographicSize = 0;  // half view height the zoom moves towards, world units
    float oneOrthographicSize = 60;    // half view height in one-target mode
    float lerpSizeSpd = 7;             // per second, fraction of the gap (the framing's zoomSpeed)
    float lerpDistanceSpd = 10;        // world units per frame (the framing's moveSpeed)
    float screenRaito = 16.0f / 9.0f;  // screen width / height

    void SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2) override;
    void UpdateOffset() override;

protected:
    void ApplyFraming(const CameraFraming& framing) override;
};
