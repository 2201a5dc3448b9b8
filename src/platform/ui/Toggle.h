#pragma once
// An on/off switch: a rounded track with a knob that slides to the chosen side. A click flips it
// and reports the new value.
#include <string>

#include "platform/ui/Widget.h"

namespace bx {

class Toggle : public Widget {
public:
    Toggle() { raycastTarget = true; }

    bool interactable = true;
    std::string clickSound = "CLICK";  // through Button::clickSoundHook
    Color onColor{0.22f, 0.78f, 0.42f, 1};
    Color offColor{0.28f, 0.30f, 0.38f, 1};
    Color knobColor{0.97f, 0.97f, 1.0f, 1};
    float knobSpeed = 8;  // track lengths per second the knob slides

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // notify: also run onValueChanged when the value changes.
    void SetIsOn(bool on, bool notify = true);
    // Where the knob is drawn, 0 (off) .. 1 (on).
    float knobPosition() const { return knob_; }
    bool SelfInteractable() const override { return interactable; }

    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;
    void ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) override;
    void DrawWidget(DrawList& list, const UiDrawContext& context) override;

    // Fields: isOn, interactable, clickSound, onColor, offColor, knobColor.
    void ReadFields(FieldReader& fields) override;

protected:
    void Update() override;

private:
    bool isOn_ = false;
    float knob_ = 0;
};

}  // namespace bx
