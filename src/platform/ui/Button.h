#pragma once
// A button: click (press and release over it), down and up events for press-and-hold, an
// optional repeat while held, a pressed look on its image and a disabled look (dimmed and grey)
// over its whole subtree. Mouse and touch press it the same way. The button draws nothing
// itself: an Image on the same object (or its children) is what the player sees and presses.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

namespace bx {

class Image;

class Button : public Widget {
public:
    // The audio layer sets this once; every click calls it with the button's clickSound.
    static std::function<void(std::string_view sound)> clickSoundHook;

    bool interactable = true;
    std::string clickSound = "CLICK";           // handed to clickSoundHook; empty: silent
    float repeatInterval = 0;                   // seconds between repeated clicks while held; 0: no repeat
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};  // multiplies the image while pressed
    float disabledDim = 0.55f;                  // multiplies colours of a disabled button's subtree

    UiEvent<> onClick;
    UiEvent<> onDown;  // the press began on the button
    UiEvent<> onUp;    // the press ended (released anywhere, or taken by a drag)

    // A click from code (keyboard, tests): the same as a press and release, when interactable.
    void Click();
    void SetInteractable(bool value);
    bool held() const { return held_; }
    float heldSeconds() const { return heldSeconds_; }
    bool SelfInteractable() const override { return interactable; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool inside) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerCancel() override;
    void ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) override;

    // Fields: interactable, clickSound, repeatInterval, pressedTint, disabledDim.
    void ReadFields(FieldReader& fields) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    void RefreshLook();
    Image* image() const;

    bool held_ = false;
    bool over_ = false;  // the held press is over the button
    float heldSeconds_ = 0;
    float repeatClock_ = 0;
};

}  // namespace bx
