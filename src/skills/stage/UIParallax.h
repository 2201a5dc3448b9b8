#pragma once
// Parallax for an interface picture: scrolls its Image's picture sideways for good, the texture
// offset being (time since start x speed, offset.y). Scaled time: the pause holds it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class Image;
}

class UIParallax : public bx::Component {
public:
    float speed = 0.5f;     // picture widths per second
    bx::Vec2 offset{0, 0};  // y: the fixed vertical offset, picture heights (x is not used)
    bx::Image* image = nullptr;

    // Fields: speed, offset [x, y].
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
};
