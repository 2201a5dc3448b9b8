/*
 * Enabling the component starts a routine that waits a random moment, then triggers a flash at a
 * fixed interval until it is disabled. Each flash hands the motion to three tweens on unscaled
 * time, so the shine also runs while game time is stopped.
 */
#include "ui/UIFlashFX.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void UIFlashFX::ReadFields(bx::FieldReader& fields) {
    fields.Read("duration", Duration);
    fields.Read("interval", Interval);
}

void UIFlashFX::OnEnable() {
    // Looked up once: on a later enable the streak may have been moved by a tween, and its
    // position would be the wrong start.
    if (!mFlashFX) {
        bx::GameObject* child = gameObject().FindChild(kChildName);
        if (child) {
            mFlashFX = child->GetComponent<bx::Image>();
            if (auto* rect = child->GetComponent<bx::RectTransform>()) mFXInitPos = rect->anchoredPosition;
        }
    }
    if (mFlashFX) routine_ = StartRoutine(Shine());
}

void UIFlashFX::OnDisable() {
    if (!routine_.IsNull()) StopRoutine(routine_);
    routine_ = {};
}

bx::Routine UIFlashFX::Shine() {
    // Buttons of one menu start apart, so their shines do not run in step.
    co_await bx::WaitForSecondsRealtime{world().random().Range(0.0f, 1.0f)};
    for (;;) {
        Flash();
        // Counted from the start of a flash, as Flash returns at once: 2.5 s with a 0.6 s streak
        // leaves 1.9 s of rest.
        co_await bx::WaitForSecondsRealtime{Interval};
    }
}

void UIFlashFX::Flash() {
    ++shines_;
    bx::Tweens& tweens = world().tweens();
    bx::GameObject* streak = &mFlashFX->gameObject();
    bx::GameObject* button = &gameObject();
    // Tweens still running from the last flash would compete with the new ones. This also ends
    // tweens that other code has attached to the button object.
    tweens.KillAll(streak);
    tweens.KillAll(button);
    bx::Image* image = mFlashFX;
    image->color = {1, 1, 1, 1};
    image->colorBottom = image->color;
    image->SetAlpha(0);
    // The yoyo's two loops take half the duration each: alpha rises to 0.8 in 0.3 s, then falls
    // back to 0 in 0.3 s.
    tweens
        .Value(
            0, 0.8f, Duration / 2, [image](float a) { image->SetAlpha(a); }, streak)
        .SetLoops(2, bx::LoopType::Yoyo)
        .SetUnscaled();
    if (auto* rect = streak->GetComponent<bx::RectTransform>()) {
        // The end mirrors the start through the anchor point: from (-100, 20) the streak passes
        // (0, 0) halfway and ends at (100, -20).
        bx::Vec2 from = mFXInitPos, to{-mFXInitPos.x, -mFXInitPos.y};
        tweens
            .Value(
                0, 1, Duration,
                [rect, from, to](float t) {
                    rect->anchoredPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
                },
                streak)
            .SetUnscaled();
    }
    tweens.Scale(button, {1.1f, 1.1f, 1.1f}, Duration / 2)
        .SetEase(bx::Ease::OutCubic)
        .SetLoops(2, bx::LoopType::Yoyo)
        .SetUnscaled();
}
