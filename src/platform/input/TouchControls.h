#pragma once
// On-screen controls for touch (and the mouse): a virtual stick at the bottom left and the
// five action buttons at the bottom right, drawn in canvas units. A press anywhere else on the
// screen is a SCREEN_TAB tap. Pointer events come through the PointerRouter at a low priority,
// so menus, dialogs and HUD buttons above take theirs first.
//
// Shown when the last pointer event was a touch (or while a finger is on them), or always when
// forced; hidden controls ignore new presses, but a drag that began on them goes on.
#include <array>
#include <cstdint>

#include "platform/input/InputTypes.h"
#include "platform/input/Pointer.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

namespace bx {

class Input;

enum class TouchControlsShow : uint8_t {
    WhenTouched,  // after touch input, hidden after mouse input
    Always,       // forced (demos, a setting)
    Never,        // off: no drawing, no presses
};

class TouchControls : public Drawable, public PointerReceiver, public InputSource {
public:
    static constexpr size_t kPadCount = 5;
    struct Pad {
        InputButton button = InputButton::ATK;
        Vec2 center;        // canvas units
        float radius = 50;  // canvas units
        Color color;        // lit colour
        const char* label = "";
    };

    TouchControlsShow show = TouchControlsShow::WhenTouched;
    int priority = -100;              // pointer priority; widgets use 0 and above
    Vec2 stickCenter{200, 545};       // canvas units
    float stickRadius = 110;          // knob travel, canvas units; full travel reads as 1
    float stickGrab = 1.6f;           // presses within stickRadius * stickGrab take the stick
    bool tapScreen = true;            // a press away from the controls taps SCREEN_TAB
    std::array<Pad, kPadCount> pads;  // the default layout, see TouchControls.cpp

    TouchControls();

    // The snapshot this feeds (the game's shared one when never set). Call before enabling.
    void SetInput(Input* input);

    bool visible() const;
    Vec2 stick() const { return stick_; }  // -1..1, y up
    bool IsHeld(InputButton button) const { return heldCount_[static_cast<size_t>(button)] > 0; }

    int PointerPriority() const override { return priority; }
    bool OnPointer(const PointerEvent& event) override;
    void Poll(InputFrame& frame) override;
    void Draw(DrawList& list) override;

    // Fields: show (whenTouched|always|never), priority, stickCenter, stickRadius, tapScreen,
    // sortingLayer, orderInLayer.
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int8_t kStick = -1;
    static constexpr int8_t kScreen = -2;
    static constexpr int8_t kNone = -3;
    struct Capture {
        int64_t pointer = 0;
        int8_t target = kNone;  // kStick, kScreen or a pad index
    };
    Capture* FindCapture(int64_t pointer);
    int8_t HitTest(Vec2 position) const;
    void Begin(int8_t target);
    void End(int8_t target);
    InputButton TargetButton(int8_t target) const;
    void MoveStick(Vec2 position);
    void ReleaseAll();

    Input* input_ = nullptr;
    bool registered_ = false;
    std::array<Capture, 10> captures_{};
    Vec2 stick_;
    std::array<int, kInputButtonCount> heldCount_{};
    std::array<bool, kInputButtonCount> pressedSincePoll_{};
    std::array<bool, kInputButtonCount> releasedSincePoll_{};
    std::array<TextLabel, kPadCount> labels_;
};

}  // namespace bx
