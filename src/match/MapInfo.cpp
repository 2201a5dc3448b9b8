/*
 * Loads one stage's authored values, replaces those the match could not play with, and serves them
 * in world coordinates. ReadFields reads the fields first and then checks them against each other,
 * Awake turns the two spawn paths into child objects, and the const getters place the results
 * relative to the stage's root. ReadFields has to run before Awake, which searches with the paths
 * it stored. A bad value is reported and replaced, and reading goes on with the next one.
 */
#include "match/MapInfo.h"

#include <cmath>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("data");
    return log;
}

// On entry out holds the member's default, so a missing key leaves it in place and the message can
// print it.
void Require(bx::FieldReader& fields, std::string_view key, float& out) {
    if (!fields.Has(key)) {
        fields.Error(key, fmt::format("missing (the stage record needs every value); using {:g}", out));
        return;
    }
    // Read goes into a copy, so an infinity or NaN is dropped before it can reach out.
    float value = out;
    if (fields.Read(key, value) && !std::isfinite(value)) {
        fields.Error(key, "not a finite number");
        return;
    }
    out = value;
}

// Puts a pair back in order when an author swapped it; a pair of equal values is widened.
void KeepOrdered(bx::FieldReader& fields, std::string_view lowKey, float& low, std::string_view highKey,
                 float& high, float lowDefault, float highDefault) {
    // Both ends are replaced together, because one authored end beside one default could still be
    // out of order. Left 500 with right 400 becomes -300 and 300; keeping the 500 beside the
    // default 300 would not help.
    if (low < high) return;
    fields.Error(lowKey, fmt::format("must be below '{}'; using the defaults {:g} and {:g}", highKey,
                                     lowDefault, highDefault));
    low = lowDefault;
    high = highDefault;
}
}  // namespace

void MapInfo::ReadFields(bx::FieldReader& fields) {
    file_ = std::string(fields.file());
    // A fresh object still holds the header's initial values, which the reads below overwrite in
    // this one.
    const MapInfo defaults;
    Require(fields, "left", left);
    Require(fields, "right", right);
    Require(fields, "sky", sky);
    Require(fields, "ground", ground);
    // The key's spelling is part of the template format; changed here alone, stages authored with
    // it would fall back to the default child.
    if (!fields.Read("p1SpawmPoint", p1Path_))
        fields.Error("p1SpawmPoint", "missing; using the child \"P1_SPAWN\"");
    if (!fields.Read("p2SpawmPoint", p2Path_))
        fields.Error("p2SpawmPoint", "missing; using the child \"P2_SPAWN\"");
    if (!fields.Has("cameraType")) fields.Error("cameraType", "missing; using ORTHOGRAPHIC");
    fields.ReadEnum("cameraType", cameraType,
                    {{"PERSPECTIVE", CAMERA_TYPE::PERSPECTIVE}, {"ORTHOGRAPHIC", CAMERA_TYPE::ORTHOGRAPHIC}});
    if (!fields.Has("cameraStartPoint")) fields.Error("cameraStartPoint", "missing; using (0, 80, -10)");
    fields.Read("cameraStartPoint", cameraStartPoint);
    Require(fields, "zoomOutFov", zoomOutFov);
    Require(fields, "zoomInFov", zoomInFov);
    Require(fields, "cameraDepth", cameraDepth);
    Require(fields, "zoomInOrthographicSize", zoomInOrthographicSize);
    Require(fields, "zoomOutOrthographicSize", zoomOutOrthographicSize);
    Require(fields, "cameraLimitTop", cameraLimitTop);
    Require(fields, "cameraLimitBottom", cameraLimitBottom);
    Require(fields, "cameraLimitLeft", cameraLimitLeft);
    Require(fields, "cameraLimitRight", cameraLimitRight);

    // The pairs are compared only after all the reads, when both ends are in. Ground 250 with sky
    // 200 becomes 0 and 200.
    KeepOrdered(fields, "left", left, "right", right, defaults.left, defaults.right);
    KeepOrdered(fields, "ground", ground, "sky", sky, defaults.ground, defaults.sky);
    KeepOrdered(fields, "cameraLimitLeft", cameraLimitLeft, "cameraLimitRight", cameraLimitRight,
                defaults.cameraLimitLeft, defaults.cameraLimitRight);
    KeepOrdered(fields, "cameraLimitBottom", cameraLimitBottom, "cameraLimitTop", cameraLimitTop,
                defaults.cameraLimitBottom, defaults.cameraLimitTop);
    // A zoom of zero or less would show nothing (and divide by zero in the framing).
    if (!(zoomInOrthographicSize > 0)) {
        fields.Error("zoomInOrthographicSize", "must be above 0");
        zoomInOrthographicSize = defaults.zoomInOrthographicSize;
    }
    if (!(zoomOutOrthographicSize > 0)) {
        fields.Error("zoomOutOrthographicSize", "must be above 0");
        zoomOutOrthographicSize = defaults.zoomOutOrthographicSize;
    }
    // Both ends are excluded: at 180 degrees the half angle is 90, whose tangent has no finite
    // value. The negated form would also refuse a NaN.
    if (!(zoomInFov > 0 && zoomInFov < 180)) {
        fields.Error("zoomInFov", "must be between 0 and 180 degrees");
        zoomInFov = defaults.zoomInFov;
    }
    if (!(zoomOutFov > 0 && zoomOutFov < 180)) {
        fields.Error("zoomOutFov", "must be between 0 and 180 degrees");
        zoomOutFov = defaults.zoomOutFov;
    }
    if (!(cameraDepth > 0)) {
        fields.Error("cameraDepth", "must be above 0");
        cameraDepth = defaults.cameraDepth;
    }
}

void MapInfo::Awake() {
    p1SpawmPoint = gameObject().FindChild(p1Path_);
    p2SpawmPoint = gameObject().FindChild(p2Path_);
    // A stage that was not read from a file is named in the log by its object instead.
    const std::string& where = file_.empty() ? gameObject().name() : file_;
    if (!p1SpawmPoint)
        Log().error("{}: MapInfo.p1SpawmPoint: no child '{}'; the player starts left of centre", where,
                    p1Path_);
    if (!p2SpawmPoint)
        Log().error("{}: MapInfo.p2SpawmPoint: no child '{}'; the opponent starts right of centre", where,
                    p2Path_);
}

bx::Vec3 MapInfo::P1SpawnPosition() const {
    if (p1SpawmPoint) return p1SpawmPoint->position();
    // The fallback is worked out in the stage's own space and then taken to world space. With the
    // default walls x is -300 + 600 * 0.3 = -120, and y is 20, a little above the floor.
    return gameObject().TransformPoint({left + (right - left) * 0.3f, ground + 20, 0});
}

bx::Vec3 MapInfo::P2SpawnPosition() const {
    if (p2SpawmPoint) return p2SpawmPoint->position();
    // The mirror image of the player's fallback: x is 120 with the default walls, so the two start
    // 240 apart.
    return gameObject().TransformPoint({left + (right - left) * 0.7f, ground + 20, 0});
}

StageBounds MapInfo::stageBounds() const {
    // Authored relative to the stage's root, which the match places at the origin.
    bx::Vec3 o = gameObject().position();
    // Only the root's position is added; a rotation or scale on the root does not reach the
    // bounds. With the root at x 50, walls at -300 and 300 become -250 and 350.
    return StageBounds{left + o.x, right + o.x, sky + o.y, ground + o.y};
}

CameraStageSettings MapInfo::cameraSettings() const {
    bx::Vec3 o = gameObject().position();
    CameraStageSettings s;
    s.cameraType = cameraType;
    // The root's z is left out, so the camera keeps its authored depth wherever the stage stands.
    s.cameraStartPoint = cameraStartPoint + bx::Vec3{o.x, o.y, 0};
    s.zoomOutFov = zoomOutFov;
    s.zoomInFov = zoomInFov;
    s.cameraDepth = cameraDepth;
    s.zoomInOrthographicSize = zoomInOrthographicSize;
    s.zoomOutOrthographicSize = zoomOutOrthographicSize;
    // The limits are places and move with the root, while the sizes, angles and depth above are
    // measures and are copied as they are.
    s.cameraLimitTop = cameraLimitTop + o.y;
    s.cameraLimitBottom = cameraLimitBottom + o.y;
    s.cameraLimitLeft = cameraLimitLeft + o.x;
    s.cameraLimitRight = cameraLimitRight + o.x;
    return s;
}
