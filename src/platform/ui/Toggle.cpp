/*
 * Keeps a switch's value apart from its picture: a click or SetIsOn changes isOn_ at once, while
 * Update slides knob_ towards it over the next frames and DrawWidget takes both the knob's place
 * and the track's colour from knob_.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGeometry.h"

namespace bx {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // The value is already stored, so a listener reads the new one, and setting it again from
    // there ends at the test above.
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactableInTree()) return;
    if (!clickSound.empty() && Button::clickSoundHook) Button::clickSoundHook(clickSound);
    SetIsOn(!isOn_);
}

void Toggle::Update() {
    float target = isOn_ ? 1.0f : 0.0f;
    float step = knobSpeed * world().time().unscaledDeltaTime;
    // min and max stop the knob at its target: at speed 8 and 0.025 s a frame, it moves 0.2 and
    // arrives in five frames.
    knob_ = knob_ < target ? std::min(target, knob_ + step) : std::max(target, knob_ - step);
}

void Toggle::ApplyToSubtree(UiTreeState& state, const UiRect&) {
    if (interactable) return;
    state.dim *= 0.55f;
    state.greyscale = true;
}

void Toggle::DrawWidget(DrawList& list, const UiDrawContext& context) {
    const UiRect& r = context.rect;
    if (r.w <= 0 || r.h <= 0) return;
    // The track keeps a 2:1 shape at the left of the rect, whatever the rect's width.
    float h = std::min(r.h, r.w * 0.5f);
    UiRect track{r.x, r.y + (r.h - h) * 0.5f, h * 2, h};
    float t = knob_ * knob_ * (3 - 2 * knob_);  // smooth start and stop
    UiFill fill;
    fill.top = context.Apply(Lerp(offColor, onColor, t));
    fill.bottom = context.Apply(Lerp(Lerp(offColor, onColor, t), Color{0, 0, 0, 1}, 0.18f));
    fill.uvRect = track;
    AddRoundedRect(list, context.state, track, h * 0.5f, fill);
    float pad = h * 0.12f;
    float d = h - 2 * pad;
    // For a track of 80 by 40, pad is 4.8 and d 30.4, so the knob travels 40, from 4.8 to 44.8.
    UiRect knob{track.x + pad + (track.w - 2 * pad - d) * t, track.y + pad, d, d};
    UiFill shadow;
    shadow.top = shadow.bottom = context.Apply(Color{0, 0, 0, 0.25f});
    AddRadialFill(list, context.state, UiRect{knob.x, knob.y + d * 0.06f, d, d}, UiShape::Ellipse, 1, 0, true,
                  0, shadow);
    UiFill k;
    k.top = k.bottom = context.Apply(knobColor);
    AddRadialFill(list, context.state, knob, UiShape::Ellipse, 1, 0, true, 0, k);
}

void Toggle::ReadFields(FieldReader& fields) {
    fields.Read("isOn", isOn_);
    // Puts the knob straight at its side, so a loaded toggle does not start with a slide.
    knob_ = isOn_ ? 1.0f : 0.0f;
    fields.Read("interactable", interactable);
    fields.Read("clickSound", clickSound);
    fields.Read("onColor", onColor);
    fields.Read("offColor", offColor);
    fields.Read("knobColor", knobColor);
}

}  // namespace bx
