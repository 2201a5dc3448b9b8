#pragma once
// Where a widget sits inside its parent's rectangle, in canvas units (1280x720 reference,
// origin top-left, y down). Anchors are fractions of the parent rect from its top-left corner:
// equal anchors pin the widget to a point, different anchors stretch it with the parent.
//
//   anchor box = parent.min + anchorMin * parent.size  ..  parent.min + anchorMax * parent.size
//   size       = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size * pivot + anchoredPosition
//   rect       = pivot point - size * pivot, size
//
// The object's local position adds to that (tweens slide widgets with it) and its local scale
// scales the widget and its subtree about the pivot (press effects, pop-ins). Rotation is ignored.
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace bx {

class RectTransform : public Component {
public:
    RectTransform() { SetUiRole(UiRole::RectTransform); }

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect, from its top-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of this rect, from its top-left
    Vec2 anchoredPosition;     // canvas units, pivot from the anchors' reference point
    Vec2 sizeDelta{100, 100};  // canvas units added to the anchor box size (the size when anchors meet)

    // The rect inside a parent rect, in the parent's (unscaled) units.
    UiRect Compute(const UiRect& parent) const;

    // Edges relative to the anchor box: offsetMin is the top-left corner's, offsetMax the
    // bottom-right's (a rect stretched with a 10-unit margin: {10, 10} and {-10, -10}).
    Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 offsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsets(Vec2 min, Vec2 max);

    // Pins the rect at a point of the parent (anchors equal) with a size.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent with margins (left, top, right, bottom), canvas units.
    void SetStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The result of the last canvas layout: the rect on screen in canvas units (after the
    // canvas scale and every ancestor's position and scale), and the layout-space rect.
    const UiRect& screenRect() const { return screenRect_; }
    const UiRect& layoutRect() const { return layoutRect_; }

    // Fields: anchorMin, anchorMax, pivot, position (anchoredPosition), size (sizeDelta),
    // offsetMin and offsetMax (instead of position and size), stretch (true: fill the parent).
    void ReadFields(FieldReader& fields) override;

private:
    friend class Canvas;
    UiRect screenRect_;
    UiRect layoutRect_;
};

}  // namespace bx
