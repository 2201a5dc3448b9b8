/*
 * Converts between world and canvas units, picks the main camera and shifts parallax layers. The
 * conversions build on one another: HalfHeight gives the visible extent, PixelsPerUnit turns it
 * into a scale at z = 0, and Scale corrects that for depth. The camera caches none of this, so a
 * changed field or a moved object counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"

namespace bx {

// Limits are applied here as well as in ReadFields because the public fields can be set directly.
// Orthographic size 5 at zoom 2 gives 2.5; a perspective camera at z = -10 with 60 degrees and
// zoom 1 gives 10 * tan(30 degrees), about 5.77.
float Camera::HalfHeight() const {
    float z = zoom > 1e-4f ? zoom : 1e-4f;
    if (projection == Projection::Orthographic) return std::fabs(orthographicSize) / z;
    float objectZ = gameObject().position().z;
    float d = objectZ < 0 ? -objectZ : distance;
    float fov = Clamp(fieldOfView, 1.0f, 179.0f);
    return d * std::tan(fov * 0.5f * kDegToRad) / z;
}

Vec2 Camera::Center() const {
    return gameObject().position().xy();
}

// A half height of 5 gives 360 / 5 = 72; the fallback of 1 avoids a division by zero.
float Camera::PixelsPerUnit() const {
    float h = HalfHeight();
    return h > 1e-6f ? (kCanvasHeight * 0.5f) / h : 1.0f;
}

float Camera::Scale(float z) const {
    if (projection == Projection::Orthographic) return 1;
    float objectZ = gameObject().position().z;
    float d = objectZ < 0 ? -objectZ : distance;
    // With d = 10, a point at z = 10 is drawn at 10 / 20 = 0.5 of its size. At the eye or behind
    // it the ratio would blow up or turn negative, so a large constant replaces it.
    float depth = d + z;
    return depth > 1e-4f ? d / depth : 1e4f;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit() * Scale(world.z);
    Vec2 c = Center();
    return {kCanvasWidth * 0.5f + (world.x - c.x) * ppu, kCanvasHeight * 0.5f - (world.y - c.y) * ppu};
}

// Inverts WorldToScreen for the same z. At 72 canvas units per world unit, canvas point (640, 0)
// lies 360 / 72 = 5 units above the centre.
Vec3 Camera::ScreenToWorld(Vec2 screen, float z) const {
    float ppu = PixelsPerUnit() * Scale(z);
    Vec2 c = Center();
    return {c.x + (screen.x - kCanvasWidth * 0.5f) / ppu, c.y - (screen.y - kCanvasHeight * 0.5f) / ppu, z};
}

Camera* Camera::Main(const World& world) {
    Camera* best = nullptr;
    for (Component* c : world.components()) {
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        auto* camera = dynamic_cast<Camera*>(c);
        if (camera && (!best || camera->depth > best->depth)) best = camera;
    }
    return best;
}

void Camera::ReadFields(FieldReader& fields) {
    fields.ReadEnum("projection", projection,
                    {{"orthographic", Projection::Orthographic}, {"perspective", Projection::Perspective}});
    fields.Read("orthographicSize", orthographicSize);
    fields.Read("fieldOfView", fieldOfView);
    fields.Read("distance", distance);
    fields.Read("zoom", zoom);
    fields.Read("depth", depth);
    fields.Read("background", background);
    if (orthographicSize <= 0) {
        fields.Error("orthographicSize", "must be above 0; using 5");
        orthographicSize = 5;
    }
    if (fieldOfView <= 0 || fieldOfView >= 180) {
        fields.Error("fieldOfView", "must be between 0 and 180 degrees; using 60");
        fieldOfView = 60;
    }
    if (zoom <= 0) {
        fields.Error("zoom", "must be above 0; using 1");
        zoom = 1;
    }
}

void ParallaxLayer::Awake() {
    // A base set before waking is kept.
    if (!hasBase_) SetBasePosition(gameObject().position());
}

void ParallaxLayer::Apply(const Camera& camera) {
    // The base must be taken before the first move; read afterwards, it would already contain a
    // camera offset.
    if (!hasBase_) SetBasePosition(gameObject().position());
    Vec2 c = camera.Center();
    // Base x 2 with factor 0.5 and camera x 10 gives 2 + 5 = 7.
    Vec3 p{base_.x + c.x * factor.x, base_.y + c.y * factor.y, base_.z};
    if (!(p == gameObject().position())) gameObject().SetPosition(p);
}

void ParallaxLayer::ReadFields(FieldReader& fields) {
    float uniform = 0;
    if (fields.Has("factor")) {
        const Json* raw = fields.Raw("factor");
        if (raw && raw->is_number()) {
            uniform = raw->get<float>();
            factor = {uniform, uniform};
        } else if (raw && raw->is_array() && raw->size() == 2 && (*raw)[0].is_number() &&
                   (*raw)[1].is_number()) {
            factor = {(*raw)[0].get<float>(), (*raw)[1].get<float>()};
        } else {
            fields.Error("factor", "expected a number or [x, y]");
        }
    }
    // Also reached when factor is missing or malformed, which keeps the earlier value; 1.5 becomes
    // 1.
    factor = {Clamp01(factor.x), Clamp01(factor.y)};
}

}  // namespace bx
