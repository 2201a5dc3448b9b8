#pragma once
// Triangles for widget shapes, in screen space: rounded rectangles (with a vertical gradient),
// their outlines, and radial fills (pies and rings over a rectangle or an ellipse). Built on the
// stack: nothing here allocates.
#include "platform/render/DrawList.h"
#include "platform/ui/UiTypes.h"

namespace bx {

enum class UiShape : uint8_t {
    Rect,     // the rect, corners rounded by a radius
    Ellipse,  // the ellipse inside the rect
};

struct UiFill {
    Color top = Color::White();     // colour at the rect's top edge
    Color bottom = Color::White();  // at its bottom edge (the same for a flat colour)
    UiRect uvRect;                  // the rect the texture spans (a partly filled image keeps its full rect)
    Vec2 uvMin{0, 0}, uvMax{1, 1};
};

// A filled rectangle with rounded corners (radius clamped to half the shorter side).
void AddRoundedRect(DrawList& list, const DrawState& state, const UiRect& rect, float radius,
                    const UiFill& fill);
// The band of width inside a rounded rectangle's edge.
void AddRoundedRectOutline(DrawList& list, const DrawState& state, const UiRect& rect, float radius,
                           float width, Color color);

// A part of the shape swept from startDegrees (0 = up, 90 = right) through amount (0..1 of a
// full turn), clockwise on screen or not; ringWidth > 0 leaves a hole (canvas units).
void AddRadialFill(DrawList& list, const DrawState& state, const UiRect& rect, UiShape shape, float amount,
                   float startDegrees, bool clockwise, float ringWidth, const UiFill& fill);

// A check mark in a box (toggles) and a small triangle pointing down or up (drop-downs).
void AddCheckMark(DrawList& list, const DrawState& state, const UiRect& box, float width, Color color);
void AddArrow(DrawList& list, const DrawState& state, Vec2 center, float size, bool up, Color color);

}  // namespace bx
