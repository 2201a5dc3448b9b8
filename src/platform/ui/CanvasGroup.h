#pragma once
// Alpha and input for a whole subtree at once: a dialog fades in with one tween on its group,
// and stays inert (interactable = false) until it has arrived.
#include "platform/core/Fadeable.h"
#include "platform/ui/Widget.h"

namespace bx {

class CanvasGroup : public Widget, public Fadeable {
public:
    float alpha = 1;             // 0..1, multiplies every colour of the subtree (nested groups multiply)
    bool interactable = true;    // false: nothing in the subtree reacts to presses
    bool blocksRaycasts = true;  // false: presses pass through the subtree to what is below

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    void ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) override;
    // Fields: alpha, interactable, blocksRaycasts.
    void ReadFields(FieldReader& fields) override;
};

}  // namespace bx
