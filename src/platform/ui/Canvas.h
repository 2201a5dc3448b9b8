#pragma once
// The root of a widget tree on screen. A canvas covers the 1280x720 reference (the renderer
// letterboxes that onto the window, so canvas units are logical pixels; a canvas with another
// reference size scales its content to fit). Once a frame (LateUpdate, and again before it
// handles a press) it lays out its subtree in hierarchy order; it draws the widgets in that
// order in its sorting layer, and hit-tests them top-most first.
//
// Each canvas is a pointer receiver whose priority comes from its sorting layer and order, so a
// dialog canvas over a menu takes a press before the menu sees it. A press is captured by the
// widget it landed on: moves and the release go there even outside it, and a release outside
// does not click. A press that moves past the drag threshold goes to the nearest widget that
// drags (a scroll list) and the pressed widget is cancelled.
//
// A canvas nested in another canvas's subtree is drawn and hit by itself (its own layer).
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/Pointer.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/Widget.h"

namespace bx {

class ComponentRegistry;

class Canvas : public Drawable, public PointerReceiver {
public:
    Canvas();
    ~Canvas() override;

    Vec2 referenceSize{1280, 720};  // layout units the canvas spans; scaled to fit 1280x720
    float dragThreshold = 10;       // canvas units a press moves before it becomes a drag

    // sortingLayer (UiLayer::Menus...) and orderInLayer come from Drawable.
    void SetSorting(int layer, int order = 0) {
        sortingLayer = layer;
        orderInLayer = order;
    }
    // Canvas units per layout unit.
    float scaleFactor() const;

    // Recomputes every rect and the draw order of the subtree.
    void Layout();
    void Draw(DrawList& list) override;

    int PointerPriority() const override;
    bool OnPointer(const PointerEvent& event) override;

    // The top-most widget taking presses at a point (canvas units), from the last layout.
    Widget* HitTest(Vec2 point) const;
    // Widgets in draw order, from the last layout.
    const std::vector<Widget*>& widgets() const { return order_; }

    // A widget shown over everything else of this canvas (an open drop-down list): it gets
    // every press first until it is released; presses outside it close it (see Widget).
    void SetPopup(Widget* popup);
    Widget* popup() const { return popup_; }

    // Mouse wheel at a point, in notches (positive: away from the user, content moves down):
    // goes to the top-most canvas with a widget there. The window loop calls it.
    static bool DispatchWheel(Vec2 point, float notches);

    // Fields: layer ("Menus" or a number), order, referenceSize, dragThreshold.
    void ReadFields(FieldReader& fields) override;

    // A widget going away: ends its presses (called by Widget).
    void ForgetWidget(Widget* widget);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Capture {
        int64_t id = 0;
        Widget* pressed = nullptr;  // handles the press; null when nothing does (it is still taken)
        Widget* dragger = nullptr;  // would take a drag
        Vec2 start, last;
        bool dragging = false;
        bool popup = false;  // the press belongs to the open popup
    };
    struct Frame {  // the placement inherited by a subtree
        float scale;
        Vec2 offset;  // screen = offset + layout * scale
    };

    void Visit(GameObject* object, const UiRect& parentLayout, const Frame& frame, UiTreeState tree,
               bool root);
    void CancelAll();
    Capture* FindCapture(int64_t id);
    Widget* FindHandler(Widget* target, bool drag) const;
    bool Alive(const Widget* widget) const;
    bool InsideWidget(const Widget* widget, Vec2 p) const;
    enum class Pass { Widget, AfterChildren, Popup };
    void DrawEntry(DrawList& list, Widget* widget, int order, Pass pass) const;

    std::vector<Widget*> order_;  // draw order (hierarchy, pre-order)
    struct AfterEntry {
        size_t position;  // draws after order_[0..position)
        Widget* widget;
    };
    std::vector<AfterEntry> after_;  // widgets that also draw over their subtree
    std::vector<Capture> captures_;
    Widget* popup_ = nullptr;
    bool registered_ = false;
};

// Registers Canvas, RectTransform, Image, TextWidget, Button, Toggle, ScrollList, Dropdown,
// CanvasGroup and LayoutGroup.
void RegisterWidgetComponents(ComponentRegistry& registry);

}  // namespace bx
