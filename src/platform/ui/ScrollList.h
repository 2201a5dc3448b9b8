#pragma once
// A vertical list of many items in a clipped viewport that builds only the few row objects it can
// show and re-binds them as they scroll past: 100 fighters take about as many rows as fit on
// screen, plus one. Rows come from an item template (a path) or a factory, and a binder fills a
// row for an item index. Drag scrolls it (a press that moves past the drag threshold, even one
// that began on a row's button), with inertia after release; the mouse wheel scrolls it too.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Widget.h"

namespace bx {

class ScrollList : public Widget {
public:
    using Factory = std::function<GameObject*(GameObject& parent)>;  // makes one row under parent
    using Binder = std::function<void(GameObject& row, int index)>;  // fills a row for an item

    ScrollList() { raycastTarget = true; }

    std::string itemTemplate;         // template path of a row, used when no factory is set
    float itemHeight = 80;            // canvas units per row
    float spacing = 8;                // canvas units between rows
    UiPadding padding;                // round the rows, inside the viewport
    float decelerationRate = 0.135f;  // share of the fling speed left after one second
    float wheelStep = 90;             // canvas units per wheel notch
    bool showScrollbar = true;
    Color scrollbarColor{1, 1, 1, 0.35f};

    void SetFactory(Factory factory) { factory_ = std::move(factory); }
    void SetBinder(Binder binder);
    void SetItemCount(int count);
    int itemCount() const { return count_; }
    // Rebinds every shown row (the items' data changed).
    void Refresh();

    // Content scrolled past the top of the viewport, canvas units (0: at the top).
    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float maxScroll() const;
    void ScrollTo(int index);  // puts the item at the top (as far as the end allows)
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Row objects built so far, and which item each shows (-1: none, hidden).
    int rowCount() const { return static_cast<int>(rows_.size()); }
    GameObject* row(int i) const;
    int boundIndex(int i) const { return rows_[i].bound; }
    // The row showing an item, null when it is not in view.
    GameObject* RowForItem(int index) const;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event, Vec2 delta) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(float notches) override;
    void ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) override;
    void ArrangeChildren(const UiRect& layoutRect) override;
    bool DrawsAfterChildren() const override { return showScrollbar; }
    void DrawAfterChildren(DrawList& list, const UiDrawContext& context) override;

    // Fields: itemTemplate, itemCount, itemHeight, spacing, padding (a number or [l, t, r, b]),
    // decelerationRate, wheelStep, showScrollbar, scrollbarColor, raycastTarget.
    void ReadFields(FieldReader& fields) override;

protected:
    void Update() override;

private:
    struct Row {
        ObjectHandle handle;
        int bound = -1;
    };
    float stride() const { return itemHeight + spacing; }
    float contentHeight() const;
    void Clamp();
    GameObject* MakeRow();

    Factory factory_;
    Binder binder_;
    std::vector<Row> rows_;
    int count_ = 0;
    float offset_ = 0;
    float viewHeight_ = 0;
    float velocity_ = 0;   // canvas units per second, positive: content moving up
    float dragDelta_ = 0;  // offset change since the last frame, while dragging
    float dragScale_ = 1;  // canvas units per layout unit at the drag
    bool dragging_ = false;
    bool factoryFailed_ = false;
};

}  // namespace bx
