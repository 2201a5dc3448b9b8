#pragma once
// Shakes the camera object it sits on after heavy impacts: a random offset and roll around the
// local position it had when enabled, for a short time, fading. Frozen while the game is paused.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class Sprite;
}

class CameraShake : public bx::Component {
public:
    static constexpr float kNormalDuration = 0.3f;  // seconds
    static constexpr float kNormalStrength = 2.0f;  // times maxShakeAmount
    static constexpr float kShortDuration = 0.15f;  // seconds
    static constexpr float kShortStrength = 0.5f;   // times maxShakeAmount
    static constexpr float kDecayPerSecond = 2.0f;  // world units of strength lost per second

    // ---- Fields, in the order the camera is described -------------------------------------------
    bx::GameObject* camTransform = nullptr;  // this object
    bx::Sprite* FlashFX = nullptr;           // a screen flash; the battle camera does not use it
    float shakeDuration = 0;                 // seconds left
    float shakeAmount = 0;                   // world units of offset (and degrees of roll) now
    float maxShakeAmount = 0.7f;             // world units
    bx::Vec3 originalPos;                    // local position when enabled

    // A heavy impact: 0.3 s at twice maxShakeAmount. Replaces a running shake, never adds to it.
    void Shake();
    // A light impact: 0.15 s at half maxShakeAmount. Replaces a running shake too.
    void ShakeShort();
    bool shaking() const { return shakeDuration > 0; }

    // Fields: maxShakeAmount.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
