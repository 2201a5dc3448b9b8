#pragma once
// Scrolls its sprite's image sideways for good: the texture offset is (time since start x speed,
// offset.y), in image widths, so a sky or a sea drifts by while the object stays put. Scaled
// time: a paused fight holds it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class Sprite;
}

class Parallax : public bx::Component {
public:
    float speed = 0.5f;     // image widths per second
    bx::Vec2 offset{0, 0};  // y: the fixed vertical offset, image heights (x is not used)
    bx::Sprite* sprite = nullptr;

    // Fields: speed, offset [x, y].
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
};
