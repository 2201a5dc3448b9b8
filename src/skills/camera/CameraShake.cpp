/*
 * Runs a countdown that Shake and ShakeShort start by setting a time and a strength. While it
 * lasts, Update places the object at a new random offset from originalPos, so the offsets do not
 * add up to a drift. Because it works in local space, the shake comes on top of the parent's
 * movement.
 */
#include "skills/camera/CameraShake.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Drawables.h"
#include "platform/templates/FieldReader.h"

void CameraShake::Shake() {
    shakeDuration = kNormalDuration;
    // With the default 0.7 this starts at 1.4 and has faded to about 0.8 when the 0.3 seconds are
    // over.
    shakeAmount = maxShakeAmount * kNormalStrength;
}

void CameraShake::ShakeShort() {
    shakeDuration = kShortDuration;
    shakeAmount = maxShakeAmount * kShortStrength;
}

void CameraShake::ReadFields(bx::FieldReader& fields) {
    fields.Read("maxShakeAmount", maxShakeAmount);
}

void CameraShake::Awake() {
    camTransform = &gameObject();
    FlashFX = GetComponent<bx::Sprite>();
}

void CameraShake::OnEnable() {
    originalPos = gameObject().localPosition();
}

void CameraShake::Update() {
    // A paused fight holds the shake where it is; it resumes with the game.
    if (world().timeScale() <= 0) return;
    const float dt = world().time().deltaTime;
    if (shakeDuration > 0) {
        bx::Vec3 offset = world().random().InsideUnitSphere() * shakeAmount;
        camTransform->SetLocalPosition(originalPos + offset);
        camTransform->SetLocalRotation(world().random().Value() * shakeAmount);
        shakeDuration -= dt;
        // Stops at 0 when the strength fades out before the time does, as a small maxShakeAmount
        // makes it.
        shakeAmount = std::max(0.0f, shakeAmount - kDecayPerSecond * dt);
    } else {
        shakeDuration = 0;
        // Runs at every unpaused Update without a shake, so any other code moving this object
        // would be overruled; the controller moves its own object instead.
        camTransform->SetLocalPosition(originalPos);
        camTransform->SetLocalRotation(0);
    }
}
