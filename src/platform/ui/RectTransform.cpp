/*
 * Turns anchors, pivot, position and size into a rectangle inside a parent, and converts edge
 * offsets and margins back into that position and size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/templates/FieldReader.h"

namespace bx {

UiRect RectTransform::Compute(const UiRect& parent) const {
    Vec2 boxMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 boxMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 box = boxMax - boxMin;
    // With anchors 0 to 1 in a 400-wide parent and sizeDelta -20, the width is 380; a centred
    // pivot at 200 then puts the left edge at 200 - 190 = 10.
    Vec2 size = box + sizeDelta;
    Vec2 pivotPoint = boxMin + Vec2{box.x * pivot.x, box.y * pivot.y} + anchoredPosition;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

// Inverse of offsetMin and offsetMax for the current pivot, so the pivot must be set first;
// changing it later moves the edges.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetStretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({left, top}, {-right, -bottom});
}

void RectTransform::ReadFields(FieldReader& fields) {
    bool stretch = false;
    // Applied first, so the fields below can adjust a stretched rect.
    if (fields.Read("stretch", stretch) && stretch) SetStretch();
    fields.Read("anchorMin", anchorMin);
    fields.Read("anchorMax", anchorMax);
    fields.Read("pivot", pivot);
    fields.Read("position", anchoredPosition);
    fields.Read("size", sizeDelta);
    // Taken from the values just read, so giving only one offset leaves the opposite edges where
    // they were.
    Vec2 omin = offsetMin(), omax = offsetMax();
    bool hasMin = fields.Read("offsetMin", omin);
    bool hasMax = fields.Read("offsetMax", omax);
    if (hasMin || hasMax) SetOffsets(omin, omax);
}

}  // namespace bx
