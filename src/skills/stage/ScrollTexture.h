#pragma once
// Scrolls its sprite's image sideways for good: texture offset (time x scrollSpeed, 0), in image
// widths (a river, drifting mist, a lava flow). Scaled time: a paused fight holds it.
#include "platform/core/Component.h"

namespace bx {
class Sprite;
}

class ScrollTexture : public bx::Component {
public:
    float scrollSpeed = 0.5f;  // image widths per second
    bx::Sprite* sprite = nullptr;

    // Fields: scrollSpeed.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
};
