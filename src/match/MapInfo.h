#pragma once
// The record of a stage, on the root of every stage template "Map/<template_name>" (tagged
// "MAP"): the rectangle fighters move in, where each fighter starts, and the camera's settings.
// Every value is authored on the template; one that is missing or out of order is logged with
// the file and the field and a playable default is used.
//
//   { "type": "MapInfo", "left": -300, "right": 300, "sky": 200, "ground": 0,
//     "p1SpawmPoint": "P1_SPAWN", "p2SpawmPoint": "P2_SPAWN", "cameraType": "ORTHOGRAPHIC",
//     "cameraStartPoint": [0, 80, -10], "zoomInOrthographicSize": 80, ... }
//
// The spawn points are child objects of the stage, named by path.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "skills/camera/CameraStage.h"
#include "skills/stage/IStageBounds.h"

class MapInfo : public bx::Component, public IStageBounds, public ICameraStage {
public:
    // ---- Fields, in the order the stage record is described -------------------------------------
    float left = -300, right = 300;          // x of the side walls, world units
    float sky = 200, ground = 0;             // y of the ceiling and of the floor, world units
    bx::GameObject* p2SpawmPoint = nullptr;  // where the opponent is placed
    bx::GameObject* p1SpawmPoint = nullptr;  // where the player's fighter is placed
    CAMERA_TYPE cameraType = CAMERA_TYPE::ORTHOGRAPHIC;
    bx::Vec3 cameraStartPoint{0, 80, -10};  // world units; z is the camera's depth
    float zoomOutFov = 60, zoomInFov = 45;  // degrees
    float cameraDepth = 100;                // world units
    float zoomInOrthographicSize = 80;      // half view height, world units
    float zoomOutOrthographicSize = 110;
    float cameraLimitTop = 260, cameraLimitBottom = -40;  // world units
    float cameraLimitLeft = -360, cameraLimitRight = 360;

    // Where a fighter starts (world units): the spawn point, or beside the stage centre on the
    // floor without one.
    bx::Vec3 P1SpawnPosition() const;
    bx::Vec3 P2SpawnPosition() const;

    StageBounds stageBounds() const override;
    CameraStageSettings cameraSettings() const override;

    // Fields: left, right, sky, ground, p1SpawmPoint, p2SpawmPoint (child paths), cameraType
    // (PERSPECTIVE|ORTHOGRAPHIC), cameraStartPoint, zoomOutFov, zoomInFov, cameraDepth,
    // zoomInOrthographicSize, zoomOutOrthographicSize, cameraLimitTop, cameraLimitBottom,
    // cameraLimitLeft, cameraLimitRight. All required.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string p1Path_ = "P1_SPAWN", p2Path_ = "P2_SPAWN";
    std::string file_;  // the template, for messages after loading
};
