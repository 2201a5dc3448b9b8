#pragma once
// Components placed on buttons for press-and-hold: HoldToScaleButton grows the button while it
// is held; HoldToTriggerButton repeats its click every RateTime seconds while held.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class Button;
}

class HoldToScaleButton : public bx::Component {
public:
    bx::Vec3 ScaleValue{1.2f, 1.2f, 1.2f};
    bx::Vec3 mBaseScale{1, 1, 1};  // the scale when created
    bool mOnHold = false;
    bx::Button* mButton = nullptr;

    void OnPointerDown();
    void OnPointerUp();
    // The held press left the button (false) or came back over it (true).
    void OnPointerOver(bool over);

    // Fields: scale ([x, y, z]).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDisable() override;
};

class HoldToTriggerButton : public bx::Component {
public:
    float RateTime = 0.15f;  // seconds between repeated clicks
    bx::Button* mButton = nullptr;
    bool mOnHold = false;
    float mHoldingTime = 0;

    void OnPointerDown();
    void OnPointerUp();

    // Fields: rateTime (seconds).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
};
