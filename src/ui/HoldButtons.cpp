/*
 * Both components find the Button on their own object in Awake, subscribe to its down and up
 * events and keep a held flag between them. One changes the object's scale during the hold, the
 * other counts time in Update and invokes onClick. Without a Button they stay idle.
 */
#include "ui/HoldButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"

void HoldToScaleButton::ReadFields(bx::FieldReader& fields) {
    fields.Read("scale", ScaleValue);
}

void HoldToScaleButton::Awake() {
    mBaseScale = gameObject().localScale();
    mButton = gameObject().GetComponent<bx::Button>();
    if (!mButton) return;
    mButton->onDown.Add([this] { OnPointerDown(); });
    mButton->onUp.Add([this] { OnPointerUp(); });
}

void HoldToScaleButton::OnPointerDown() {
    // A press on a button that takes no input is not a hold, so it never grows.
    mOnHold = mButton && mButton->interactableInTree();
    if (mOnHold) gameObject().SetLocalScale(ScaleValue);
}

void HoldToScaleButton::OnPointerOver(bool over) {
    if (mOnHold) gameObject().SetLocalScale(over ? ScaleValue : mBaseScale);
}

void HoldToScaleButton::OnPointerUp() {
    mOnHold = false;
    gameObject().SetLocalScale(mBaseScale);
}

// A button hidden in mid-press may get no up event, so the hold ends here and the base scale
// returns.
void HoldToScaleButton::OnDisable() {
    OnPointerUp();
}

void HoldToTriggerButton::ReadFields(bx::FieldReader& fields) {
    fields.Read("rateTime", RateTime);
}

void HoldToTriggerButton::Awake() {
    mButton = gameObject().GetComponent<bx::Button>();
    if (!mButton) return;
    mButton->onDown.Add([this] { OnPointerDown(); });
    mButton->onUp.Add([this] { OnPointerUp(); });
}

void HoldToTriggerButton::OnPointerDown() {
    mHoldingTime = 0;
    mOnHold = mButton && mButton->interactableInTree();
}

void HoldToTriggerButton::OnPointerUp() {
    mOnHold = false;
}

void HoldToTriggerButton::OnDisable() {
    mOnHold = false;
}

void HoldToTriggerButton::Update() {
    // A RateTime of zero or less turns repeating off.
    if (!mOnHold || !mButton || !mButton->interactableInTree() || RateTime <= 0) return;
    // Menus run while the fight is paused: real time.
    mHoldingTime += world().time().unscaledDeltaTime;
    if (mHoldingTime >= RateTime) {
        // Subtracting keeps the remainder, so the average rate holds: at 0.15, a total of 0.16
        // clicks and carries 0.01 over. A frame gives at most one click, however long it was.
        mHoldingTime -= RateTime;
        mButton->onClick.Invoke();
    }
}
