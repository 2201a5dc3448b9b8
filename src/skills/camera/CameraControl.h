#pragma once
// The battle camera: keeps both fighters in view, zooming out when they are far apart and in when
// they are close, never showing past the stage's camera limits; or closes in on one fighter (end
// of a match, skill close-ups). Sits on the object tagged "INGAME_CAM"; the camera and its shake
// are on a child, the first child is the skill backdrop.
//
//   INGAME_CAM  (OrthographicCameraControl or PerspectiveCameraControl)
//     SkillActiveFx   (hidden backdrop)
//     MainCamera      (bx::Camera, CameraShake)
//
// The orthographic and perspective controllers share this interface, the framing rules and the
// framings' numbers (the camera's data); they differ only in how a zoom becomes a visible
// half-height and half-width.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "skills/camera/CameraStage.h"

namespace bx {
class Camera;
}
class CameraShake;

// One way the camera reframes: how fast it zooms and moves there, and how close it goes. Read
// from the camera's template as {"zoomSpeed": 50, "moveSpeed": 80, "zoom": 60}.
struct CameraFraming {
    float zoomSpeed = 7;   // per second: the fraction of the zoom gap closed is frame time x this
    float moveSpeed = 10;  // world units per frame at most
    // One-target framings: half view height in world units (orthographic) or field of view in
    // degrees (perspective); unused when framing both fighters.
    float zoom = 0;
};

class CameraControl : public bx::Component {
public:
    static constexpr float SIZE_PADDING = 50;    // world units kept beside a fighter
    static constexpr float TOP_PADDING = 50;     // world units kept above
    static constexpr float BOTTOM_PADDING = 50;  // world units kept below

    // ---- Fields, in the order the camera is described -------------------------------------------
    bx::Camera* mainCamera = nullptr;  // among the children
    CameraShake* shake = nullptr;      // among the children
    bx::GameObject* _trans = nullptr;  // this object; the framing moves it
    bx::ObjectHandle playerP1;         // the player fighter
    bx::ObjectHandle npcP2;            // the opponent
    bx::ObjectHandle cacheTarget;      // the one fighter followed in one-target mode
    CameraStageSettings mapInfo;       // from the object tagged "MAP"
    bool isInitDone = false;           // framing runs only after SetCameraTarget

    // ---- Operations, called by the match, the HUD and the fighters ------------------------------
    virtual void SetCameraTarget(bx::GameObject* p1, bx::GameObject* p2);
    // After a revival: back to framing both fighters at the showAll framing (a revival follows a
    // close-up of the winner, and the fight that resumes needs both fighters in view).
    virtual void ResetShow();
    // One framing step; the component's own Update runs it once set up.
    virtual void UpdateOffset() {}
    virtual void ShakeNormal();
    // Shake and, when vibration is on in the settings, a light haptic pulse (ultimate launches).
    virtual void ShakeNormalWithFlash();
    // A light shake: super move entry, charging, a hit taken with a direction.
    virtual void ShakeShort();
    // Both fighters again, at the showAll framing's speeds; hides the backdrop.
    void ShowAll();
    // A close-up of target (skill entries) at the showTarget framing, with the backdrop turned
    // to rotation degrees and shown.
    void ShowTarget(bx::GameObject* target, float rotation);
    // The end of a fight: a close-up of the player (P1) or the opponent (P2), showEndGame framing.
    void ShowEndGameP1();
    void ShowEndGameP2();

    // The framings, from the camera's template ("showAll", "showTarget", "showEndGame"); each
    // controller starts with the defaults of its kind. The speeds of the one-target framings stay
    // in force until ShowAll.
    CameraFraming showAllFraming;
    CameraFraming showTargetFraming;
    CameraFraming showEndGameFraming;
    void ReadFields(bx::FieldReader& fields) override;

    // Two-fighter framing on, or one-target mode on cacheTarget.
    bool showAllTarget = false;
    bx::GameObject* skillActiveFx = nullptr;  // the first child: a backdrop for close-ups
    bx::Vec3 targetPosition;                  // where the framing moves the controller
    float minCamHeight = 0;                   // world units visible at the close zoom
    float minCamWidth = 0;

    // The vibration setting; null reads the saved settings (tests replace it).
    bool (*vibrationOn)() = nullptr;

    // The stage's camera settings, from the object tagged "MAP"; defaults (logged) without one.
    static CameraStageSettings FindStageSettings(bx::World& world);

    // The centre that keeps p1 and p2 in a view of half-size (halfWidth, halfHeight): the
    // midpoint, pulled towards the player when the player would leave the view (k: the margin
    // the player keeps inside the padding), then kept inside the stage limits.
    bx::Vec2 FrameBoth(bx::Vec2 p1, bx::Vec2 p2, float halfWidth, float halfHeight, float k,
                       bool inclusive) const;
    // Shifts a view centre so the view stays inside the limits: left then right (the right limit
    // wins when the view is wider), bottom then top (the top wins).
    bx::Vec2 ClampToLimits(bx::Vec2 centre, float halfWidth, float halfHeight) const;
    // Whether the two fighters need the zoomed-out view.
    bool NeedsWideView(bx::Vec2 p1, bx::Vec2 p2) const;

protected:
    // Puts a framing's numbers into the controller's own speed and zoom fields; a zoom of 0
    // leaves the one-target zoom as it is.
    virtual void ApplyFraming(const CameraFraming& /*framing*/) {}
    void LateUpdate() override;
    // Moves the controller towards targetPosition by at most maxStep world units (per frame).
    void MoveTowardsTarget(float maxStep);
    // Finds the camera, the shake, the backdrop; places the controller at the start point.
    void FindParts(bx::Vec3 backdropScale);
    bx::GameObject* Resolve(bx::ObjectHandle handle) const;
    void EnterOneTarget(bx::ObjectHandle target);
};

// The screen's width / height (the canvas is 16:9).
float ScreenRatio();
