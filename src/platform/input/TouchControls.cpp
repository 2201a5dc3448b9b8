/*
 * Turns pointer presses on a drawn stick and round pads into game input. OnPointer ties a finger
 * to one target when it goes down and keeps it there until the pointer goes up or is cancelled,
 * wherever it slides. Begin and End turn those captures into finger counts and press/release flags
 * per button, which Poll reports, clearing the flags each time. OnEnable registers with both the
 * PointerRouter and an Input; OnDisable undoes both and lets go of everything held.
 */
#include "platform/input/TouchControls.h"

#include <string_view>

#include "platform/input/Input.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
constexpr Color kRing{1, 1, 1, 0.35f};
constexpr Color kFill{0.08f, 0.09f, 0.13f, 0.45f};
constexpr Color kKnob{1, 1, 1, 0.55f};
constexpr Color kKnobHeld{1, 1, 1, 0.85f};

bool Inside(Vec2 p, Vec2 center, float radius) {
    Vec2 d = p - center;
    return d.x * d.x + d.y * d.y <= radius * radius;
}
}  // namespace

TouchControls::TouchControls() {
    sortingLayer = 50;  // above the HUD, below dialogs
    // Attack is the big thumb button; the others sit around it in reach of the thumb.
    pads = {{
        {InputButton::ATK, {1130, 590}, 74, {1.00f, 0.45f, 0.25f, 1}, "ATK"},
        {InputButton::BLOCK, {985, 635}, 52, {0.35f, 0.75f, 1.00f, 1}, "BLOCK"},
        {InputButton::KI, {1000, 495}, 52, {1.00f, 0.85f, 0.25f, 1}, "KI"},
        {InputButton::TELEPORT, {1110, 425}, 52, {0.70f, 0.45f, 1.00f, 1}, "TP"},
        {InputButton::CHARGE, {1225, 450}, 46, {0.40f, 1.00f, 0.55f, 1}, "CHARGE"},
    }};
}

// A null input stands for the shared one. When already enabled, the source leaves the old input
// before input_ changes, because the old one is found through input_.
void TouchControls::SetInput(Input* input) {
    if (registered_) (input_ ? input_ : &Input::Shared())->RemoveSource(this);
    input_ = input;
    if (registered_) (input_ ? input_ : &Input::Shared())->AddSource(this);
}

bool TouchControls::visible() const {
    switch (show) {
        case TouchControlsShow::Always:
            return true;
        case TouchControlsShow::Never:
            return false;
        case TouchControlsShow::WhenTouched:
            break;
    }
    // Dispatch sets lastWasTouch before it asks the receivers, so the very first finger down
    // already finds the controls visible. The capture check below keeps them shown if a mouse
    // event arrives during a touch.
    if (PointerRouter::Shared().lastWasTouch()) return true;
    for (const Capture& c : captures_)
        if (c.target != kNone) return true;
    return false;
}

void TouchControls::Awake() {
    TextStyle style;
    style.size = 20;
    style.bold = true;
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    style.wrap = false;
    style.color = {1, 1, 1, 0.9f};
    // The labels take their size and text from pads here only; a radius or label changed later
    // does not reach them.
    for (size_t i = 0; i < kPadCount; ++i) {
        // Long names get a smaller font so they stay inside their circle.
        style.size = std::string_view(pads[i].label).size() > 5 ? 14.0f : 20.0f;
        labels_[i].SetStyle(style);
        labels_[i].SetBox({pads[i].radius * 2, pads[i].radius * 2});
        labels_[i].SetText(pads[i].label);
    }
}

void TouchControls::OnEnable() {
    PointerRouter::Shared().Add(this);
    (input_ ? input_ : &Input::Shared())->AddSource(this);
    registered_ = true;
}

void TouchControls::OnDisable() {
    PointerRouter::Shared().Remove(this);
    (input_ ? input_ : &Input::Shared())->RemoveSource(this);
    registered_ = false;
    // The router no longer delivers here, so no Up would arrive for fingers still down; their
    // buttons are let go now.
    ReleaseAll();
}

TouchControls::Capture* TouchControls::FindCapture(int64_t pointer) {
    for (Capture& c : captures_)
        if (c.target != kNone && c.pointer == pointer) return &c;
    return nullptr;
}

int8_t TouchControls::HitTest(Vec2 p) const {
    // Pads come before the stick, and the first pad wins where areas overlap. The touch area is
    // 15% larger than the drawn circle: ATK, drawn at 74, takes presses up to 85.1 units from its
    // centre.
    for (size_t i = 0; i < kPadCount; ++i)
        if (Inside(p, pads[i].center, pads[i].radius * 1.15f)) return static_cast<int8_t>(i);
    if (Inside(p, stickCenter, stickRadius * stickGrab)) return kStick;
    return tapScreen ? kScreen : kNone;
}

// Maps every negative target to SCREEN_TAB, so callers must filter out kStick and kNone first, as
// Begin and End do.
InputButton TouchControls::TargetButton(int8_t target) const {
    return target >= 0 ? pads[static_cast<size_t>(target)].button : InputButton::SCREEN_TAB;
}

void TouchControls::Begin(int8_t target) {
    if (target == kStick || target == kNone) return;
    const size_t b = static_cast<size_t>(TargetButton(target));
    // Counts fingers, since two may rest on one button: only the change from 0 to 1 is a press,
    // and in End only the change from 1 to 0 is a release.
    if (heldCount_[b]++ == 0) pressedSincePoll_[b] = true;
}

void TouchControls::End(int8_t target) {
    if (target == kStick) {
        stick_ = {};
        return;
    }
    if (target == kNone) return;
    const size_t b = static_cast<size_t>(TargetButton(target));
    if (heldCount_[b] > 0 && --heldCount_[b] == 0) releasedSincePoll_[b] = true;
}

void TouchControls::MoveStick(Vec2 p) {
    // A radius of 0 or less divides by 1 instead. With the default centre (200, 545) and radius
    // 110, a finger at (255, 545) gives x 0.5; one at (200, 380) is 1.5 radii up and is shortened
    // to length 1, giving y +1.
    Vec2 offset = (p - stickCenter) / (stickRadius > 0 ? stickRadius : 1);
    if (offset.Length() > 1) offset = offset.Normalized();
    stick_ = {offset.x, -offset.y};  // canvas y grows down; the stick's up is +1
}

bool TouchControls::OnPointer(const PointerEvent& event) {
    if (!isActiveAndEnabled()) return false;
    Capture* capture = FindCapture(event.id);
    switch (event.phase) {
        case PointerPhase::Down: {
            if (capture || !visible()) return false;
            const int8_t target = HitTest(event.position);
            if (target == kNone) return false;
            Capture* slot = nullptr;
            for (Capture& c : captures_) {
                if (c.target == kNone) {
                    slot = &c;
                    break;
                }
            }
            if (!slot) return false;  // more fingers than we follow
            // One finger steers the stick at a time.
            if (target == kStick) {
                // A second finger on the stick is taken but not captured: receivers below don't
                // see its press, while its later moves and release return false here.
                for (const Capture& c : captures_)
                    if (c.target == kStick) return true;
            }
            slot->pointer = event.id;
            slot->target = target;
            Begin(target);
            if (target == kStick) MoveStick(event.position);
            return true;
        }
        case PointerPhase::Move:
            if (!capture) return false;
            if (capture->target == kStick) MoveStick(event.position);
            return true;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!capture) return false;
            End(capture->target);
            capture->target = kNone;
            return true;
    }
    return false;
}

void TouchControls::ReleaseAll() {
    for (Capture& c : captures_) {
        if (c.target == kNone) continue;
        End(c.target);
        c.target = kNone;
    }
    stick_ = {};
}

void TouchControls::Poll(InputFrame& frame) {
    frame.SetAxis(InputAxis::Horizontal, stick_.x);
    frame.SetAxis(InputAxis::Vertical, stick_.y);
    for (size_t b = 0; b < kInputButtonCount; ++b) {
        frame.held[b] = heldCount_[b] > 0;
        // A press and release between two Polls leaves the count at 0, so held alone would miss
        // it. The flags are cleared below so that a tap is reported once.
        frame.tapped[b] = pressedSincePoll_[b] && releasedSincePoll_[b];
    }
    pressedSincePoll_.fill(false);
    releasedSincePoll_.fill(false);
}

void TouchControls::Draw(DrawList& list) {
    if (!visible()) return;
    DrawState state;
    state.space = DrawSpace::Screen;
    state.layer = sortingLayer;
    state.order = orderInLayer;

    // Stick: a base ring with the knob where the thumb holds it.
    list.AddCircle(state, stickCenter, stickRadius, kFill, 40);
    list.AddCircleOutline(state, stickCenter, stickRadius, 4, kRing, 40);
    // stick_ has y up, so it is flipped back for the canvas: (0, 1) with the defaults puts the
    // knob at (200, 435), on the ring.
    const Vec2 knob = stickCenter + Vec2{stick_.x, -stick_.y} * stickRadius;
    const bool steering = stick_.x != 0 || stick_.y != 0;
    list.AddCircle(state, knob, stickRadius * 0.42f, steering ? kKnobHeld : kKnob, 32);

    for (size_t i = 0; i < kPadCount; ++i) {
        const Pad& pad = pads[i];
        const bool held = IsHeld(pad.button);
        Color fill = held ? pad.color : kFill;
        if (held) fill.a = 0.8f;
        Color ring = pad.color;
        ring.a = held ? 1.0f : 0.7f;
        if (held) {
            Color glow = pad.color;
            glow.a = 0.5f;
            DrawState additive = state;
            additive.blend = BlendMode::Additive;
            list.AddGlow(additive, pad.center, pad.radius * 1.6f, glow, 32);
        }
        list.AddCircle(state, pad.center, pad.radius, fill, 32);
        list.AddCircleOutline(state, pad.center, pad.radius, 4, ring, 32);
        labels_[i].Draw(list, state, pad.center - Vec2{pad.radius, pad.radius});
    }
}

void TouchControls::ReadFields(FieldReader& fields) {
    fields.ReadEnum("show", show,
                    {{"whenTouched", TouchControlsShow::WhenTouched},
                     {"always", TouchControlsShow::Always},
                     {"never", TouchControlsShow::Never}});
    fields.Read("priority", priority);
    fields.Read("stickCenter", stickCenter);
    // Read into a copy so that a rejected value never reaches stickRadius.
    float r = stickRadius;
    if (fields.Read("stickRadius", r)) {
        if (r > 0) {
            stickRadius = r;
        } else {
            fields.Error("stickRadius", "must be above 0; kept the default");
        }
    }
    fields.Read("tapScreen", tapScreen);
    fields.Read("sortingLayer", sortingLayer);
    fields.Read("orderInLayer", orderInLayer);
}

}  // namespace bx
