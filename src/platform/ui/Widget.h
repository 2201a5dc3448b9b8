#pragma once
// The base of every widget: a component under a Canvas that draws into the canvas's slice of the
// frame and may take pointer presses. The canvas walks its subtree in hierarchy order once a
// frame (layout), remembers each widget's rect and inherited look, then draws the widgets in that
// order and hit-tests them in reverse (the one drawn last is on top).
#include "platform/core/Component.h"
#include "platform/input/Pointer.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiTypes.h"

namespace bx {

class Canvas;
class RectTransform;

// What a subtree inherits from its ancestors: canvas groups multiply alpha and switch input,
// scroll lists clip, a disabled button greys its content.
struct UiTreeState {
    float alpha = 1;             // multiplies every colour's alpha
    bool interactable = true;    // false: widgets here take no clicks (they still block those under them)
    bool blocksRaycasts = true;  // false: the pointer goes through this subtree
    bool greyscale = false;      // draw in shades of grey
    float dim = 1;               // multiplies colours' rgb (disabled look)
    ClipRect clip;               // screen-space clip; empty: none
    bool culled = false;         // wholly clipped away: neither drawn nor hit
};

// Everything a widget needs to draw itself this frame.
struct UiDrawContext {
    UiRect rect;      // the widget's rect on screen, canvas units
    float scale = 1;  // canvas units per layout unit (canvas scale times ancestors' scale)
    UiTreeState tree;
    DrawState state;  // screen space, the canvas's layer, the widget's order, the clip

    // A colour with the inherited alpha, dim and greyscale applied (plain-colour geometry).
    Color Apply(Color c) const;
};

class Widget : public Component {
public:
    Widget() { SetUiRole(UiRole::Widget); }

    // Takes pointer presses at its rect (otherwise presses fall through it to what is below).
    bool raycastTarget = false;

    // Last layout's results.
    const UiRect& rect() const { return rect_; }
    float scale() const { return scale_; }
    const UiTreeState& tree() const { return tree_; }
    // The widget and its ancestors allow input (canvas groups, and its own interactable switch).
    bool interactableInTree() const { return tree_.interactable && SelfInteractable(); }
    Canvas* canvas() const { return canvas_; }
    // The rect transform on the same object (null when the widget fills its parent's rect).
    RectTransform* rectTransform() const;

    // --- Called by the canvas -------------------------------------------------------------------
    virtual void DrawWidget(DrawList& /*list*/, const UiDrawContext& /*context*/) {}
    // Drawn after the subtree (scroll bars over their rows).
    virtual bool DrawsAfterChildren() const { return false; }
    virtual void DrawAfterChildren(DrawList& /*list*/, const UiDrawContext& /*context*/) {}
    // Drawn over the whole canvas while the widget is the canvas's popup (an open drop-down).
    virtual void DrawPopup(DrawList& /*list*/, const UiDrawContext& /*context*/) {}
    // Changes what this object's widgets and subtree inherit.
    virtual void ApplyToSubtree(UiTreeState& /*state*/, const UiRect& /*screenRect*/) {}
    // Places the children's rect transforms before they are laid out (layout groups, lists).
    // layoutRect is this widget's rect in layout units.
    virtual void ArrangeChildren(const UiRect& /*layoutRect*/) {}

    // Pointer handling: a press goes to the top-most raycast target under it, then to the nearest
    // widget from there up that handles presses.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // The press is still held and moved; inside: over this widget's rect.
    virtual void OnPointerMove(const PointerEvent& /*event*/, bool /*inside*/) {}
    // Released; a click follows when inside.
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*inside*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    // The press ended without a release (a scroll list took it as a drag, the canvas went away).
    virtual void OnPointerCancel() {}

    // Dragging: a press that moves past the drag threshold goes to the nearest dragging widget.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/, Vec2 /*delta*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    // Mouse wheel over the widget, in notches (positive: towards the top). True when used.
    virtual bool OnWheel(float /*notches*/) { return false; }

    // A widget-level switch (buttons, toggles); false makes it inert.
    virtual bool SelfInteractable() const { return true; }

protected:
    // Ends a press held on this widget; an override must call it.
    void OnDisable() override;

private:
    friend class Canvas;
    UiRect rect_;
    float scale_ = 1;
    UiTreeState tree_;
    Canvas* canvas_ = nullptr;
    int drawOrder_ = 0;
};

}  // namespace bx
