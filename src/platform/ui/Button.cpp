/*
 * Turns pointer calls and the per-frame update into clicks, press and release events and a pressed
 * tint. The press state is shared: pointer handlers set it, RefreshLook derives the tint from it,
 * and Release is the one way a press ends, whether by release, cancel, disabling or loss of
 * interactability. Canvas sends the up call before the click, so onUp fires ahead of onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Image.h"

namespace bx {

std::function<void(std::string_view)> Button::clickSoundHook;

Image* Button::image() const {
    return GetComponent<Image>();
}

void Button::RefreshLook() {
    if (Image* img = image()) img->tint = held_ && over_ && interactable ? pressedTint : Color::White();
}

void Button::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!value && held_) Release();
    RefreshLook();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !interactableInTree()) return;
    if (!clickSound.empty() && clickSoundHook) clickSoundHook(clickSound);
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    held_ = true;
    over_ = true;
    heldSeconds_ = 0;
    repeatClock_ = 0;
    RefreshLook();
    onDown.Invoke();
}

void Button::OnPointerMove(const PointerEvent&, bool inside) {
    over_ = inside;
    RefreshLook();
}

// The flag drops before onUp runs, so each press raises onUp once even if its handler leads back
// here.
void Button::Release() {
    if (!held_) return;
    held_ = false;
    over_ = false;
    RefreshLook();
    onUp.Invoke();
}

void Button::OnPointerUp(const PointerEvent&, bool) {
    Release();
}
void Button::OnPointerClick(const PointerEvent&) {
    Click();
}
void Button::OnPointerCancel() {
    Release();
}

void Button::OnDisable() {
    Release();
    Widget::OnDisable();
}

void Button::Update() {
    if (!held_) return;
    float dt = world().time().unscaledDeltaTime;  // menus run while the fight is paused
    heldSeconds_ += dt;
    // Sliding off the button pauses the repeat clock, while heldSeconds_ goes on counting.
    if (repeatInterval <= 0 || !over_ || !interactableInTree()) return;
    repeatClock_ += dt;
    // With an interval of 0.1 and 0.25 on the clock, this clicks twice and keeps 0.05. held_ is
    // tested again because a click handler may end the press.
    while (repeatClock_ >= repeatInterval && held_) {
        repeatClock_ -= repeatInterval;
        Click();
    }
}

void Button::ApplyToSubtree(UiTreeState& state, const UiRect&) {
    if (interactable) return;  // a non-interactable group blocks input without greying buttons
    state.dim *= disabledDim;
    state.greyscale = true;
}

void Button::ReadFields(FieldReader& fields) {
    fields.Read("interactable", interactable);
    fields.Read("clickSound", clickSound);
    fields.Read("repeatInterval", repeatInterval);
    fields.Read("pressedTint", pressedTint);
    fields.Read("disabledDim", disabledDim);
    if (repeatInterval < 0) {
        fields.Error("repeatInterval", "must not be negative; no repeat");
        repeatInterval = 0;
    }
}

}  // namespace bx
