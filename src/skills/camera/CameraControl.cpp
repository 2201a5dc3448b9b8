/*
 * Holds what both battle cameras share: finding the parts, reading the framings, switching modes,
 * and the geometry and movement of the view. A controller's SetCameraTarget calls FindParts,
 * stores the fighters and the close view's size, then calls the base version, which sets
 * isInitDone. From then on LateUpdate runs UpdateOffset, which works out targetPosition and steps
 * towards it. The Show methods do not move the camera; they set mode, target and speeds for the
 * next step to use.
 */
#include "skills/camera/CameraControl.h"

#include <cmath>

#include "data/DataManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "skills/camera/CameraShake.h"

namespace {
auto& Log() {
    // The static reference keeps the lookup to the first use.
    static auto& log = bx::log::Get("camera");
    return log;
}

bool SavedVibrationOn() {
    return DataManager::I().isVibrateOn();
}
}  // namespace

float ScreenRatio() {
    return bx::kCanvasWidth / bx::kCanvasHeight;
}

CameraStageSettings CameraControl::FindStageSettings(bx::World& world) {
    bx::GameObject* map = world.FindWithTag("MAP");
    const ICameraStage* stage = map ? map->GetComponent<ICameraStage>() : nullptr;
    if (!stage) {
        Log().error("battle camera: {}; using default camera settings",
                    map ? "the object tagged \"MAP\" has no stage record" : "no object is tagged \"MAP\"");
        // The default limits lie a million units out, so without a stage record the view is in
        // effect unbounded.
        return {};
    }
    return stage->cameraSettings();
}

// Ignores the fighters, which the controllers store themselves. They call this last, since it lets
// LateUpdate start framing.
void CameraControl::SetCameraTarget(bx::GameObject* /*p1*/, bx::GameObject* /*p2*/) {
    isInitDone = true;
}

void CameraControl::ShakeNormal() {
    if (shake) shake->Shake();
}

void CameraControl::ShakeNormalWithFlash() {
    if (shake) shake->Shake();
    // The pulse does not depend on the shake: it is given even when no shake component was found.
    bool (*on)() = vibrationOn ? vibrationOn : SavedVibrationOn;
    if (on()) bx::Input::Shared().gamepads().LightPulse();
}

void CameraControl::ShakeShort() {
    if (shake) shake->ShakeShort();
}

void CameraControl::ResetShow() {
    ShowAll();
}

// playerP1 and npcP2 are untouched by close-ups, so going back to both fighters needs no new
// SetCameraTarget.
void CameraControl::ShowAll() {
    if (skillActiveFx) skillActiveFx->SetActive(false);
    ApplyFraming(showAllFraming);
    showAllTarget = true;
    cacheTarget = {};
}

void CameraControl::ShowTarget(bx::GameObject* target, float rotation) {
    if (skillActiveFx) {
        // Turned before it is shown, so the backdrop does not appear at the angle of the last
        // close-up.
        skillActiveFx->SetLocalRotation(rotation);
        skillActiveFx->SetActive(true);
    }
    ApplyFraming(showTargetFraming);
    EnterOneTarget(target ? target->handle() : bx::ObjectHandle{});
}

// Leaves the backdrop as it is, shown or hidden.
void CameraControl::ShowEndGameP1() {
    ApplyFraming(showEndGameFraming);
    EnterOneTarget(playerP1);
}

void CameraControl::ShowEndGameP2() {
    ApplyFraming(showEndGameFraming);
    EnterOneTarget(npcP2);
}

namespace {
// One framing object of the template; a number out of range is logged and its default kept.
void ReadFraming(bx::FieldReader& fields, std::string_view key, CameraFraming& framing, bool zoomed) {
    const bx::Json* raw = fields.Raw(key);
    // An absent framing is no error: the controller's defaults stand.
    if (!raw) return;
    if (!raw->is_object()) {
        fields.Error(key, "should be an object with zoomSpeed, moveSpeed and zoom; the defaults are kept");
        return;
    }
    // The inner reader's place is the outer one plus the key, such as ".showTarget", so a message
    // points at the exact framing.
    bx::FieldReader inner(*raw, fields.file(), std::string(fields.where()) + "." + std::string(key),
                          fields.quiet());
    // Read into a copy, because framing still has to supply the fallbacks below; it is replaced
    // only once the numbers are checked.
    CameraFraming read = framing;
    inner.Read("zoomSpeed", read.zoomSpeed);
    inner.Read("moveSpeed", read.moveSpeed);
    if (zoomed) inner.Read("zoom", read.zoom);
    inner.ReportUnread();
    auto keepPositive = [&](const char* name, float& value, float fallback) {
        // NaN fails value > 0, and isfinite turns away infinity. A moveSpeed of -5 for a framing
        // that starts at 80 is logged and becomes 80 again.
        if (value > 0 && std::isfinite(value)) return;
        inner.Error(name, fmt::format("should be above 0 but is {}; {} is kept", value, fallback));
        value = fallback;
    };
    keepPositive("zoomSpeed", read.zoomSpeed, framing.zoomSpeed);
    keepPositive("moveSpeed", read.moveSpeed, framing.moveSpeed);
    if (zoomed) keepPositive("zoom", read.zoom, framing.zoom);
    framing = read;
}
}  // namespace

void CameraControl::ReadFields(bx::FieldReader& fields) {
    ReadFraming(fields, "showAll", showAllFraming, /*zoomed=*/false);
    ReadFraming(fields, "showTarget", showTargetFraming, /*zoomed=*/true);
    ReadFraming(fields, "showEndGame", showEndGameFraming, /*zoomed=*/true);
}

// Must come first in a controller's SetCameraTarget, which goes on to use mapInfo and mainCamera.
void CameraControl::FindParts(bx::Vec3 backdropScale) {
    _trans = &gameObject();
    mainCamera = gameObject().GetComponentInChildren<bx::Camera>(true);
    shake = gameObject().GetComponentInChildren<CameraShake>(true);
    if (!mainCamera) Log().error("{}: battle camera has no camera among its children", gameObject().name());
    skillActiveFx = gameObject().children().empty() ? nullptr : gameObject().children().front();
    // The backdrop is picked by position alone. If the first child is the camera itself there is
    // no backdrop; otherwise ShowAll would switch the camera off.
    if (skillActiveFx && mainCamera && &mainCamera->gameObject() == skillActiveFx) skillActiveFx = nullptr;
    if (skillActiveFx) skillActiveFx->SetLocalScale(backdropScale);
    mapInfo = FindStageSettings(world());
    // Position and target are set together, so the view begins at the start point instead of
    // gliding there.
    _trans->SetPosition(mapInfo.cameraStartPoint);
    targetPosition = mapInfo.cameraStartPoint;
}

bx::GameObject* CameraControl::Resolve(bx::ObjectHandle handle) const {
    bx::GameObject* object = world().Resolve(handle);
    // An object marked destroyed may still be found by its handle; it counts as gone here.
    return object && !object->destroyed() ? object : nullptr;
}

void CameraControl::EnterOneTarget(bx::ObjectHandle target) {
    showAllTarget = false;
    cacheTarget = target;
}

// Measures against the close view whatever the present zoom. With a close half-height of 80 the
// view is 160 high, so a vertical gap above 60 needs the wide view.
bool CameraControl::NeedsWideView(bx::Vec2 p1, bx::Vec2 p2) const {
    return std::fabs(p1.y - p2.y) + TOP_PADDING + BOTTOM_PADDING > minCamHeight ||
           std::fabs(p1.x - p2.x) + 2 * SIZE_PADDING > minCamWidth;
}

bx::Vec2 CameraControl::FrameBoth(bx::Vec2 p1, bx::Vec2 p2, float W, float H, float k, bool inclusive) const {
    float cx = (p1.x + p2.x) * 0.5f;
    // The player stays in view first: the opponent may be cut off at the far side.
    float dx = std::fabs(p1.x - cx);
    bool outside = inclusive ? dx >= W - SIZE_PADDING : dx > W - SIZE_PADDING;
    // With W 150, k 1, the player at 0 and the opponent at 300, the midpoint 150 is more than 100
    // away. The centre becomes 0 + 150 - 49 = 101, which leaves the player 49 inside the left edge
    // and the opponent out of view.
    if (outside) cx = p1.x > p2.x ? p1.x - W + (SIZE_PADDING - k) : p1.x + W - (SIZE_PADDING - k);

    float cy = (p1.y + p2.y) * 0.5f;
    float dy = std::fabs(p1.y - cy);
    // The higher fighter needs the top padding, the lower one the bottom padding, so at most one
    // of these two lines applies. With H 80, the player at 100 and the opponent at 0, the centre
    // moves from 50 to 100 - 80 + 49 = 69.
    if (p1.y > p2.y && dy > H - TOP_PADDING) cy = p1.y - H + (TOP_PADDING - 1);
    if (p1.y <= p2.y && dy > H - BOTTOM_PADDING) cy = p1.y + H - (BOTTOM_PADDING - 1);
    // Clamped last, so the stage limits win over the player's padding.
    return ClampToLimits({cx, cy}, W, H);
}

// The order of the checks matters when the view is too wide: with limits -100 and 100, W 120 and
// centre 0, the left check gives 20 and the right one then -20.
bx::Vec2 CameraControl::ClampToLimits(bx::Vec2 c, float W, float H) const {
    if (c.x - W < mapInfo.cameraLimitLeft) c.x = mapInfo.cameraLimitLeft + W;
    if (c.x + W > mapInfo.cameraLimitRight) c.x = mapInfo.cameraLimitRight - W;
    if (c.y - H < mapInfo.cameraLimitBottom) c.y = mapInfo.cameraLimitBottom + H;
    if (c.y + H > mapInfo.cameraLimitTop) c.y = mapInfo.cameraLimitTop - H;
    return c;
}

void CameraControl::MoveTowardsTarget(float maxStep) {
    bx::Vec3 from = _trans->position();
    bx::Vec3 delta = targetPosition - from;
    float distance = delta.Length();
    // Landing on the target once it is within reach prevents overshooting and a division by zero.
    // A target 30 away with maxStep 10 is reached in three calls.
    if (distance <= maxStep || distance <= 0) {
        _trans->SetPosition(targetPosition);
    } else {
        _trans->SetPosition(from + delta * (maxStep / distance));
    }
}

void CameraControl::LateUpdate() {
    // After the fighters moved this frame, so the view never lags a frame behind them.
    if (isInitDone) UpdateOffset();
}
