#pragma once
// An axis-aligned box in the object's space (size and offset in local units), turned and scaled
// with the object. Template fields: "size" [w, h], "offset" [x, y], "layer" (0..31, default the
// object's layer), "enabled".
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {

class BoxCollider : public Component {
public:
    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    void SetSize(Vec2 size);
    void SetOffset(Vec2 offset);
    int layer() const;
    void SetLayer(int layer);  // -1: follow the object's layer

    // The four corners in world space, counter-clockwise.
    void WorldCorners(Vec2 out[4]) const;
    Vec2 WorldCenter() const;

    void ReadFields(FieldReader& fields) override;

    // Physics2D's bookkeeping.
    int proxyId = -1;
    uint32_t syncedStamp = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Touch() { syncedStamp = 0; }
    Vec2 size_{1, 1};
    Vec2 offset_{};
    int layer_ = -1;
};

}  // namespace bx
