/*
 * Gives an object a box described by a size and an offset in its own space, and turns it into
 * world corners on demand. Setters and template reading go through the same checks for size and
 * offset, and a refused value leaves the old one in force. The collider is entered in the world's
 * physics while enabled.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}

// Zero is allowed. The finite test is what stops infinity, which would pass the comparisons.
bool ValidSize(Vec2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0;
}
bool ValidOffset(Vec2 offset) {
    return std::isfinite(offset.x) && std::isfinite(offset.y);
}
// -1 is the value that makes layer() follow the object.
bool ValidLayer(int layer) {
    return layer >= -1 && layer <= 31;
}
}  // namespace

void BoxCollider::SetSize(Vec2 size) {
    if (!ValidSize(size)) {
        engineLog().error("BoxCollider: size [{}, {}] must be finite and not negative, kept [{}, {}]", size.x,
                          size.y, size_.x, size_.y);
        return;
    }
    size_ = size;
    Touch();
}

void BoxCollider::SetOffset(Vec2 offset) {
    if (!ValidOffset(offset)) {
        engineLog().error("BoxCollider: offset must be finite, kept [{}, {}]", offset_.x, offset_.y);
        return;
    }
    offset_ = offset;
    Touch();
}

int BoxCollider::layer() const {
    return layer_ >= 0 ? layer_ : gameObject().layer();
}

void BoxCollider::SetLayer(int layer) {
    if (!ValidLayer(layer)) {
        engineLog().error("BoxCollider: layer {} is outside 0..31, kept {}", layer, layer_);
        return;
    }
    layer_ = layer;
}

// For size (2, 4) and offset (1, 0) on an untransformed object the corners are (0, -2), (2, -2),
// (2, 2), (0, 2), and twiceArea is 8. Mirrored in x it becomes -8, and the swap restores the
// order.
void BoxCollider::WorldCorners(Vec2 out[4]) const {
    const GameObject& object = gameObject();
    Vec2 h = size_ * 0.5f;
    out[0] = object.TransformPoint(Vec2{offset_.x - h.x, offset_.y - h.y}).xy();
    out[1] = object.TransformPoint(Vec2{offset_.x + h.x, offset_.y - h.y}).xy();
    out[2] = object.TransformPoint(Vec2{offset_.x + h.x, offset_.y + h.y}).xy();
    out[3] = object.TransformPoint(Vec2{offset_.x - h.x, offset_.y + h.y}).xy();
    // A mirrored object turns the winding around; the polygon routines need it counter-clockwise.
    float twiceArea =
        (out[1].x - out[0].x) * (out[2].y - out[0].y) - (out[2].x - out[0].x) * (out[1].y - out[0].y);
    // Exchanging these two reverses the winding while out[0] stays first; a box without area gives
    // 0 and is left alone.
    if (twiceArea < 0) std::swap(out[1], out[3]);
}

Vec2 BoxCollider::WorldCenter() const {
    return gameObject().TransformPoint(offset_).xy();
}

// Runs before the collider has an object (templates validate fields on a spare instance), so it
// touches nothing but its own fields.
void BoxCollider::ReadFields(FieldReader& fields) {
    Vec2 size = size_;
    if (fields.Read("size", size)) {
        if (ValidSize(size)) {
            size_ = size;
        } else {
            fields.Error("size", "must be finite and not negative; kept the default");
        }
    }
    Vec2 offset = offset_;
    if (fields.Read("offset", offset)) {
        if (ValidOffset(offset)) {
            offset_ = offset;
        } else {
            fields.Error("offset", "must be finite; kept the default");
        }
    }
    int layer = layer_;
    if (fields.Read("layer", layer)) {
        // Narrower than SetLayer: a template cannot write -1, it leaves the field out instead.
        if (layer >= 0 && layer <= 31) {
            layer_ = layer;
        } else {
            fields.Error("layer", "must be in 0..31; following the object's layer");
        }
    }
    // Only an explicit false acts; true or a missing field leaves the enabled state as it was.
    bool enabled = true;
    if (fields.Read("enabled", enabled) && !enabled) SetEnabled(false);  // safe before attaching
    Touch();
}

void BoxCollider::OnEnable() {
    world().physics().Add(this);
}

void BoxCollider::OnDisable() {
    world().physics().Remove(this);
}

// Physics is handed this raw pointer in OnEnable, so it has to be taken out before the collider is
// gone.
void BoxCollider::OnDestroy() {
    world().physics().Remove(this);
}

}  // namespace bx
