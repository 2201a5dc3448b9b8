#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bx {

namespace {

constexpr int kCornerSegments = 8;
constexpr int kMaxPerimeter = 4 * (kCornerSegments + 1);
constexpr int kRadialSegments = 72;  // per full turn
constexpr int kMaxRadial = kRadialSegments + 8;

Color ColorAt(const UiFill& fill, Vec2 p, const UiRect& rect) {
    float t = rect.h > 0 ? Clamp01((p.y - rect.y) / rect.h) : 0;
    return fill.top == fill.bottom ? fill.top : Lerp(fill.top, fill.bottom, t);
}

// A corner's or a rim's point on the rect's edge, worked out through a sine, can land a rounding
// step outside the rect: held to it, so the texture asked for stays inside the image (SDL refuses
// a whole batch over one coordinate outside 0..1, and the picture then fails to draw).
Vec2 UvAt(const UiFill& fill, Vec2 p) {
    const UiRect& r = fill.uvRect;
    float u = r.w != 0 ? Clamp01((p.x - r.x) / r.w) : 0;
    float v = r.h != 0 ? Clamp01((p.y - r.y) / r.h) : 0;
    const auto between = [](float a, float b, float t) {
        return Clamp(Lerp(a, b, t), std::min(a, b), std::max(a, b));
    };
    return {between(fill.uvMin.x, fill.uvMax.x, u), between(fill.uvMin.y, fill.uvMax.y, v)};
}

// Points round a rounded rectangle, clockwise on screen from the top-right corner.
int Perimeter(const UiRect& r, float radius, std::array<Vec2, kMaxPerimeter>& out) {
    radius = Clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) {
        out[0] = {r.x + r.w, r.y};
        out[1] = {r.x + r.w, r.y + r.h};
        out[2] = {r.x, r.y + r.h};
        out[3] = {r.x, r.y};
        return 4;
    }
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    int n = 0;
    for (int corner = 0; corner < 4; ++corner) {
        float a0 = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = (a0 + 90.0f * static_cast<float>(i) / kCornerSegments) * kDegToRad;
            out[n++] = centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius;
        }
    }
    return n;
}

// The shape's edge in a direction given as a screen angle (0 = up, clockwise).
Vec2 Boundary(UiShape shape, Vec2 c, Vec2 half, float degrees) {
    float a = degrees * kDegToRad;
    Vec2 d{std::sin(a), -std::cos(a)};
    if (shape == UiShape::Ellipse) return c + Vec2{d.x * half.x, d.y * half.y};
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

}  // namespace

// Made of axis-aligned bands and four small corner fans rather than one fan from the centre:
// the software rasteriser scans each triangle's bounding box, and long thin fan triangles
// would make it scan the whole rect many times over.
// Made of upright one-colour bands and four small corner fans rather than one fan from the
// centre: the software renderer fills upright one-colour quads as rects, and it scans each
// other triangle's bounding box, which long thin fan triangles would make the whole rect.
// A gradient is drawn as bands of flat colour.
void AddRoundedRect(DrawList& list, const DrawState& state, const UiRect& rect, float radius,
                    const UiFill& fill) {
    if (rect.w <= 0 || rect.h <= 0) return;
    radius = Clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    if (radius < 0.5f) radius = 0;
    constexpr int kMaxBands = 32;
    constexpr int kMaxVertices = 4 * (kMaxBands + 2) + 4 * (kCornerSegments + 2);
    std::array<Vertex, kMaxVertices> v;
    std::array<int, 6 * (kMaxBands + 2) + 4 * kCornerSegments * 3> idx;
    int vc = 0, ic = 0;
    auto vertex = [&](Vec2 p, float colourY) {
        v[vc] = {p, ColorAt(fill, {p.x, colourY}, rect), UvAt(fill, p)};
        return vc++;
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        float cy = (y0 + y1) * 0.5f;
        int a = vertex({x0, y0}, cy);
        vertex({x1, y0}, cy), vertex({x1, y1}, cy), vertex({x0, y1}, cy);
        idx[ic++] = a, idx[ic++] = a + 1, idx[ic++] = a + 2, idx[ic++] = a, idx[ic++] = a + 2,
        idx[ic++] = a + 3;
    };
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h, r = radius;
    bool flat = fill.top == fill.bottom;
    float middle = rect.h - 2 * r;
    int bands = flat ? 1 : std::clamp(static_cast<int>(middle / 3), 1, kMaxBands);
    for (int i = 0; i < bands; ++i) {
        quad(x0, y0 + r + middle * static_cast<float>(i) / static_cast<float>(bands), x1,
             y0 + r + middle * static_cast<float>(i + 1) / static_cast<float>(bands));
    }
    quad(x0 + r, y0, x1 - r, y0 + r);
    quad(x0 + r, y1 - r, x1 - r, y1);
    if (r > 0) {
        const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
        for (int corner = 0; corner < 4; ++corner) {
            float cy = centres[corner].y + (corner == 0 || corner == 3 ? -r : r) * 0.5f;
            int centre = vertex(centres[corner], cy);
            float a0 = -90.0f + 90.0f * static_cast<float>(corner);
            for (int i = 0; i <= kCornerSegments; ++i) {
                float a = (a0 + 90.0f * static_cast<float>(i) / kCornerSegments) * kDegToRad;
                int p = vertex(centres[corner] + Vec2{std::cos(a), std::sin(a)} * r, cy);
                if (i > 0) idx[ic++] = centre, idx[ic++] = p - 1, idx[ic++] = p;
            }
        }
    }
    list.AddTriangles(state, std::span<const Vertex>(v.data(), vc), std::span<const int>(idx.data(), ic));
}

void AddRoundedRectOutline(DrawList& list, const DrawState& state, const UiRect& rect, float radius,
                           float width, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || width <= 0) return;
    width = std::min(width, std::min(rect.w, rect.h) * 0.5f);
    std::array<Vec2, kMaxPerimeter> outer, inner;
    radius = Clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    int n = Perimeter(rect, radius, outer);
    UiRect in{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
    // The inner edge follows the outer one: same number of points, radius shrunk by the width.
    float innerRadius = radius < 0.5f ? 0 : std::max(radius - width, 0.0f);
    int m;
    if (radius < 0.5f) {
        m = Perimeter(in, 0, inner);
    } else {
        const Vec2 centres[4] = {{in.x + in.w - (radius - width), in.y + (radius - width)},
                                 {in.x + in.w - (radius - width), in.y + in.h - (radius - width)},
                                 {in.x + (radius - width), in.y + in.h - (radius - width)},
                                 {in.x + (radius - width), in.y + (radius - width)}};
        m = 0;
        for (int corner = 0; corner < 4; ++corner) {
            float a0 = -90.0f + 90.0f * static_cast<float>(corner);
            for (int i = 0; i <= kCornerSegments; ++i) {
                float a = (a0 + 90.0f * static_cast<float>(i) / kCornerSegments) * kDegToRad;
                inner[m++] = centres[corner] + Vec2{std::cos(a), std::sin(a)} * innerRadius;
            }
        }
    }
    if (m != n) return;
    std::array<Vertex, kMaxPerimeter * 2> v;
    std::array<int, kMaxPerimeter * 6> idx;
    for (int i = 0; i < n; ++i) {
        v[i * 2] = {outer[i], color, {0, 0}};
        v[i * 2 + 1] = {inner[i], color, {0, 0}};
    }
    for (int i = 0; i < n; ++i) {
        int a = i * 2, b = i * 2 + 1, c = ((i + 1) % n) * 2, d = ((i + 1) % n) * 2 + 1;
        int* t = &idx[i * 6];
        t[0] = a, t[1] = c, t[2] = b, t[3] = b, t[4] = c, t[5] = d;
    }
    list.AddTriangles(state, std::span<const Vertex>(v.data(), n * 2),
                      std::span<const int>(idx.data(), n * 6));
}

void AddRadialFill(DrawList& list, const DrawState& state, const UiRect& rect, UiShape shape, float amount,
                   float startDegrees, bool clockwise, float ringWidth, const UiFill& fill) {
    amount = Clamp01(amount);
    if (amount <= 0 || rect.w <= 0 || rect.h <= 0) return;
    Vec2 c = rect.center();
    Vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    float span = amount * 360.0f;
    float dir = clockwise ? 1.0f : -1.0f;

    // Sweep positions (degrees from the start): even steps, plus the rect's corners so its
    // edges stay straight.
    std::array<float, kMaxRadial> sweep;
    int steps = std::max(1, static_cast<int>(std::ceil(amount * kRadialSegments)));
    int n = 0;
    float cornerAngle = std::atan2(half.x, half.y) * kRadToDeg;
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    for (int i = 0; i <= steps; ++i) sweep[n++] = span * static_cast<float>(i) / static_cast<float>(steps);
    if (shape == UiShape::Rect) {
        for (float corner : corners) {
            float rel = dir > 0 ? corner - startDegrees : startDegrees - corner;
            rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
            if (rel > 1e-3f && rel < span - 1e-3f) sweep[n++] = rel;
        }
        std::sort(sweep.begin(), sweep.begin() + n);
    }

    float ring = ringWidth > 0 ? std::min(ringWidth, std::min(half.x, half.y)) : 0;
    if (ring <= 0 && amount >= 1 && shape == UiShape::Ellipse) {
        // A whole disc as horizontal strips, top to bottom: tight boxes for the rasteriser.
        constexpr int kStrips = kRadialSegments / 2;
        std::array<Vertex, (kStrips + 1) * 2> v;
        std::array<int, kStrips * 6> idx;
        int ic = 0;
        for (int i = 0; i <= kStrips; ++i) {
            float a = 3.14159265f * static_cast<float>(i) / kStrips;
            Vec2 l{c.x - std::sin(a) * half.x, c.y - std::cos(a) * half.y};
            Vec2 r{c.x + std::sin(a) * half.x, l.y};
            v[i * 2] = {l, ColorAt(fill, l, rect), UvAt(fill, l)};
            v[i * 2 + 1] = {r, ColorAt(fill, r, rect), UvAt(fill, r)};
            if (i > 0) {
                int a0 = (i - 1) * 2;
                idx[ic++] = a0, idx[ic++] = a0 + 1, idx[ic++] = a0 + 3;
                idx[ic++] = a0, idx[ic++] = a0 + 3, idx[ic++] = a0 + 2;
            }
        }
        list.AddTriangles(state, std::span<const Vertex>(v.data(), v.size()),
                          std::span<const int>(idx.data(), ic));
        return;
    }
    Vec2 innerHalf{half.x - ring, half.y - ring};
    std::array<Vertex, kMaxRadial * 2> v;
    std::array<int, kMaxRadial * 6> idx;
    int vc = 0, ic = 0;
    if (ring <= 0) {
        v[vc++] = {c, ColorAt(fill, c, rect), UvAt(fill, c)};
        for (int i = 0; i < n; ++i) {
            Vec2 p = Boundary(shape, c, half, startDegrees + dir * sweep[i]);
            v[vc++] = {p, ColorAt(fill, p, rect), UvAt(fill, p)};
            if (i > 0) idx[ic++] = 0, idx[ic++] = i, idx[ic++] = i + 1;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            float a = startDegrees + dir * sweep[i];
            Vec2 p = Boundary(shape, c, half, a), q = Boundary(shape, c, innerHalf, a);
            v[vc++] = {p, ColorAt(fill, p, rect), UvAt(fill, p)};
            v[vc++] = {q, ColorAt(fill, q, rect), UvAt(fill, q)};
            if (i > 0) {
                int a0 = (i - 1) * 2, b0 = a0 + 1, a1 = i * 2, b1 = a1 + 1;
                idx[ic++] = a0, idx[ic++] = a1, idx[ic++] = b0;
                idx[ic++] = b0, idx[ic++] = a1, idx[ic++] = b1;
            }
        }
    }
    list.AddTriangles(state, std::span<const Vertex>(v.data(), vc), std::span<const int>(idx.data(), ic));
}

void AddCheckMark(DrawList& list, const DrawState& state, const UiRect& box, float width, Color color) {
    Vec2 a{box.x + box.w * 0.22f, box.y + box.h * 0.52f};
    Vec2 b{box.x + box.w * 0.42f, box.y + box.h * 0.72f};
    Vec2 c{box.x + box.w * 0.78f, box.y + box.h * 0.30f};
    list.AddLine(state, a, b, width, color);
    list.AddLine(state, b, c, width, color);
    list.AddCircle(state, b, width * 0.5f, color, 8);
}

void AddArrow(DrawList& list, const DrawState& state, Vec2 center, float size, bool up, Color color) {
    float h = size * 0.5f, s = up ? -1.0f : 1.0f;
    const Vec2 points[3] = {{center.x - h, center.y - s * h * 0.5f},
                            {center.x + h, center.y - s * h * 0.5f},
                            {center.x, center.y + s * h * 0.6f}};
    list.AddPolygon(state, points, color);
}

}  // namespace bx
