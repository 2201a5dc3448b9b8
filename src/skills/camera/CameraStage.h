#pragma once
// What the battle camera asks of the stage record (the component on the object tagged "MAP").
// The match's stage record implements it, so the camera never includes the match.
#include "platform/core/Math.h"

// Which camera controller a stage uses.
enum class CAMERA_TYPE : int {
    PERSPECTIVE = 0,
    ORTHOGRAPHIC = 1,
};

struct CameraStageSettings {
    CAMERA_TYPE cameraType = CAMERA_TYPE::ORTHOGRAPHIC;
    bx::Vec3 cameraStartPoint{0, 0, -10};  // world units; z is the camera's fixed depth
    float zoomOutFov = 60;                 // degrees, perspective
    float zoomInFov = 45;                  // degrees, perspective
    float cameraDepth = 100;               // world units from the camera to the fighters' plane
    float zoomInOrthographicSize = 80;     // half view height when the fighters are close
    float zoomOutOrthographicSize = 110;   // half view height when they are far apart
    float cameraLimitTop = 1e6f;           // world units: the view never shows above this
    float cameraLimitBottom = -1e6f;
    float cameraLimitLeft = -1e6f;
    float cameraLimitRight = 1e6f;
};

class ICameraStage {
public:
    virtual ~ICameraStage() = default;
    virtual CameraStageSettings cameraSettings() const = 0;
};
