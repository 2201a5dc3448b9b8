/*
 * Arranges children by rewriting their rect transforms: each gets a top-left anchor and pivot, a
 * position inside the group and a size. Inactive children and those without a RectTransform are
 * passed over and leave no gap. A grid works out its columns and rows first and aligns the whole
 * block, while rows and columns move a cursor along and align each child across. Positions are
 * worked out in layout units and made relative to the group when a child is placed.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace bx {

namespace {

// With 300 of space and a size of 100, Center gives 100 and End gives 200. An oversized item gets
// a negative offset, so centred content overflows equally on both sides.
float Aligned(LayoutAlign align, float space, float size) {
    switch (align) {
        case LayoutAlign::Start:
            return 0;
        case LayoutAlign::Center:
            return (space - size) * 0.5f;
        case LayoutAlign::End:
            return space - size;
    }
    return 0;
}

// Pins a child by its top-left corner at a point of the group's rect (layout units).
void Place(RectTransform& rt, const UiRect& group, Vec2 topLeft, Vec2 size) {
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    // With anchors and pivot at zero, the position is simply the distance from the group's corner:
    // a target of (60, 30) in a group at (50, 20) becomes (10, 10).
    rt.anchoredPosition = topLeft - group.min();
    rt.sizeDelta = size;
}

}  // namespace

void LayoutGroup::ArrangeChildren(const UiRect& group) {
    UiRect inner{group.x + padding.left, group.y + padding.top, group.w - padding.left - padding.right,
                 group.h - padding.top - padding.bottom};
    int count = 0;
    for (GameObject* child : gameObject().children()) {
        // Must be the same test as in the placing loops, or the grid's row count would not match
        // the children placed.
        if (child->activeSelf() && child->GetComponent<RectTransform>()) ++count;
    }
    if (count == 0) return;

    if (kind == LayoutKind::Grid) {
        // n cells need n - 1 gaps, so one spacing is added to the width before dividing: 430 wide
        // with 100-unit cells and spacing 10 gives 440 / 110 = 4. The inner max avoids dividing by
        // zero, and the outer one keeps one column in a group that is too narrow.
        int cols = columns > 0
                       ? columns
                       : std::max(1, static_cast<int>(std::floor((inner.w + spacing.x) /
                                                                 std::max(1.0f, cellSize.x + spacing.x))));
        // Aligns by the columns really used: two children in a four-column grid are centred as a
        // block of two.
        cols = std::min(cols, count);
        // Rounds up, so seven children in three columns take (7 + 2) / 3 = 3 rows.
        int rows = (count + cols - 1) / cols;
        float width = cols * cellSize.x + (cols - 1) * spacing.x;
        float height = rows * cellSize.y + (rows - 1) * spacing.y;
        Vec2 origin{inner.x + Aligned(align, inner.w, width), inner.y + Aligned(align, inner.h, height)};
        int i = 0;
        for (GameObject* child : gameObject().children()) {
            RectTransform* rt = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
            if (!rt) continue;
            int col = i % cols, row = i / cols;
            Place(*rt, group, origin + Vec2{col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)},
                  cellSize);
            ++i;
        }
        return;
    }

    bool row = kind == LayoutKind::Row;
    // Children start at the padding edge on the main axis; align acts only across it. In a column
    // with top padding 10 and spacing 8, a 40-unit child puts the next one at 58.
    float cursor = row ? inner.x : inner.y;
    for (GameObject* child : gameObject().children()) {
        RectTransform* rt = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Worked out before Place overwrites the anchors. A child anchored from 0 to 1 in a
        // 400-wide group with a sizeDelta of -20 becomes 380 wide; the share is of the full group,
        // padding included.
        Vec2 size = rt->sizeDelta;
        // A child stretched by its anchors keeps the span it would have had in the group.
        if (rt->anchorMin.x != rt->anchorMax.x) size.x += (rt->anchorMax.x - rt->anchorMin.x) * group.w;
        if (rt->anchorMin.y != rt->anchorMax.y) size.y += (rt->anchorMax.y - rt->anchorMin.y) * group.h;
        if (row) {
            // The child then fills the cross space exactly, so every alignment gives offset 0.
            if (stretchCross) size.y = inner.h;
            Place(*rt, group, {cursor, inner.y + Aligned(align, inner.h, size.y)}, size);
            cursor += size.x + spacing.x;
        } else {
            if (stretchCross) size.x = inner.w;
            Place(*rt, group, {inner.x + Aligned(align, inner.w, size.x), cursor}, size);
            cursor += size.y + spacing.y;
        }
    }
}

bool ReadPadding(FieldReader& fields, std::string_view key, UiPadding& out) {
    const Json* p = fields.Raw(key);
    // An absent key returns false without an error; a malformed one returns false with an error.
    // Either way out keeps its value.
    if (!p) return false;
    if (p->is_number()) {
        float v = p->get<float>();
        out = {v, v, v, v};
        return true;
    }
    // All four elements are checked before any is converted, so a bad entry cannot leave the
    // padding half written.
    if (p->is_array() && p->size() == 4 &&
        std::all_of(p->begin(), p->end(), [](auto& e) { return e.is_number(); })) {
        out = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
        return true;
    }
    fields.Error(key, "expected a number or [left, top, right, bottom]");
    return false;
}

void LayoutGroup::ReadFields(FieldReader& fields) {
    fields.ReadEnum("kind", kind,
                    {{"row", LayoutKind::Row}, {"column", LayoutKind::Column}, {"grid", LayoutKind::Grid}});
    ReadPadding(fields, "padding", padding);
    if (const Json* s = fields.Raw("spacing")) {
        if (s->is_number()) {
            // One number sets both axes. A value of any other shape is reported and the previous
            // spacing stays.
            spacing = {s->get<float>(), s->get<float>()};
        } else if (s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
            spacing = {(*s)[0].get<float>(), (*s)[1].get<float>()};
        } else {
            fields.Error("spacing", "expected a number or [x, y]");
        }
    }
    fields.ReadEnum(
        "align", align,
        {{"start", LayoutAlign::Start}, {"center", LayoutAlign::Center}, {"end", LayoutAlign::End}});
    fields.Read("stretchCross", stretchCross);
    fields.Read("cellSize", cellSize);
    if (fields.Read("columns", columns) && columns < 0) {
        fields.Error("columns", "must not be negative; fitting to the width");
        // Zero selects the automatic fit in ArrangeChildren.
        columns = 0;
    }
}

}  // namespace bx
