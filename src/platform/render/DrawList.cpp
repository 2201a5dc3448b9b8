/*
 * Collects shapes as triangles in one shared vertex array and one shared index array, cut into
 * commands that each own a contiguous range of both. A shape method gets its command from Begin,
 * appends its points and indices, then raises the command's counts. Indices count from the
 * command's first vertex, not from the start of the array. Shapes go in before Sort, because Begin
 * extends the last command on the assumption that its ranges end where the arrays end. Clear
 * starts the next list.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Textures.h"

namespace bx {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Decides whether two shapes may share a command, so it has to compare each piece of state that
// affects drawing; a field left out would let a shape be drawn with its predecessor's value. Clip
// rectangles must match exactly.
bool SameState(const DrawState& a, const DrawState& b) {
    return a.space == b.space && a.layer == b.layer && a.order == b.order && a.blend == b.blend &&
           a.texture == b.texture && a.greyscale == b.greyscale && a.clip.x == b.clip.x &&
           a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h;
}

}  // namespace

DrawList::DrawList() {
    // Starting room only; the arrays grow past it when a list needs more.
    commands_.reserve(256);
    vertices_.reserve(4096);
    indices_.reserve(8192);
}

// Clearing a vector keeps its capacity, so a list refilled to a similar size needs no new
// allocation. The sequence restarts because it only has to order commands within one list.
void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    sequence_ = 0;
}

// Consecutive submissions with the same state join one command: they would sit side by side
// after sorting anyway, and fewer commands mean fewer batches to compare.
DrawCommand& DrawList::Begin(const DrawState& state) {
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // The counts are left as they are, so the caller must offset its indices by the current
        // vertexCount. A second quad joining a first one starts at 4 and writes 4, 5, 6, 4, 6, 7.
        if (SameState(last.state, state)) return last;
    }
    // The reference returned stays good until another command is added, so a shape method calls
    // Begin once and finishes with that command before anything else is submitted.
    DrawCommand& command = commands_.emplace_back();
    command.state = state;
    command.sequence = sequence_++;
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = 0;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = 0;
    return command;
}

void DrawList::AddTriangles(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    // Leaves before Begin, so input without a full triangle creates no empty command. It also
    // guarantees at least one vertex, which the clamp below needs for its upper bound.
    if (vertices.empty() || indices.size() < 3) return;
    DrawCommand& command = Begin(state);
    // Read before vertexCount grows: it is the position of this shape's first point within the
    // command.
    int base = static_cast<int>(command.vertexCount);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        // An index outside the given vertices would read another shape's points.
        int clamped =
            index < 0 ? 0
                      : (index >= static_cast<int>(vertices.size()) ? static_cast<int>(vertices.size()) - 1
                                                                    : index);
        indices_.push_back(base + clamped);
    }
    command.vertexCount += static_cast<uint32_t>(vertices.size());
    // Only whole triangles count: 8 indices give 8 / 3 * 3 = 6. The 2 left over are then cut from
    // the array, otherwise the next shape's indices would not begin where this command's range
    // ends.
    command.indexCount += static_cast<uint32_t>(indices.size() / 3 * 3);
    if (indices.size() % 3) indices_.resize(indices_.size() - indices.size() % 3);
}

// The bottom colour goes to the min.y edge whichever way y runs, so in a space with y down it
// appears at the upper edge. The blend between the two comes from interpolating the vertex
// colours.
void DrawList::AddGradientRect(const DrawState& state, Vec2 min, Vec2 max, Color bottom, Color top) {
    const Vertex v[4] = {{{min.x, min.y}, bottom, {}},
                         {{max.x, min.y}, bottom, {}},
                         {{max.x, max.y}, top, {}},
                         {{min.x, max.y}, top, {}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(state, v, kIndices);
}

// Corners must run around the outline, not zigzag, because the quad is split along the diagonal
// from corner 0 to corner 2. Corner 0 receives uvMin and corner 2 uvMax, so the order also decides
// how a texture is turned.
void DrawList::AddQuad(const DrawState& state, const Vec2 corners[4], Color color, Vec2 uvMin, Vec2 uvMax) {
    const Vertex v[4] = {{corners[0], color, uvMin},
                         {corners[1], color, {uvMax.x, uvMin.y}},
                         {corners[2], color, uvMax},
                         {corners[3], color, {uvMin.x, uvMax.y}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(state, v, kIndices);
}

void DrawList::AddRect(const DrawState& state, Vec2 center, Vec2 size, float angle, Color color) {
    Vec2 h = size * 0.5f;
    Vec2 c[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Each offset is rotated about the origin before the centre is added, which turns the
    // rectangle about its own middle.
    for (Vec2& p : c) p = center + (angle != 0 ? Rotate(p, angle) : p);
    AddQuad(state, c, color);
}

void DrawList::AddRectOutline(const DrawState& state, Vec2 center, Vec2 size, float angle, float width,
                              Color color) {
    Vec2 o = size * 0.5f;
    // The border grows inward, so the outer size stays as given. The inner half size stops at 0:
    // size 10 by 4 with width 3 gives an inner half size of 2 by 0, and the hole closes instead of
    // turning inside out.
    Vec2 i{std::max(0.0f, o.x - width), std::max(0.0f, o.y - width)};
    const Vec2 outer[4] = {{-o.x, -o.y}, {o.x, -o.y}, {o.x, o.y}, {-o.x, o.y}};
    const Vec2 inner[4] = {{-i.x, -i.y}, {i.x, -i.y}, {i.x, i.y}, {-i.x, i.y}};
    Vertex v[8];
    for (int k = 0; k < 4; ++k) {
        v[k] = {center + (angle != 0 ? Rotate(outer[k], angle) : outer[k]), color, {}};
        v[k + 4] = {center + (angle != 0 ? Rotate(inner[k], angle) : inner[k]), color, {}};
    }
    int idx[24];
    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        int* t = idx + k * 6;
        // Side k is a quad between outer corners k and n and inner corners k + 4 and n + 4. The
        // last side wraps: k = 3 gives triangles 3, 0, 4 and 3, 4, 7. Sides meet along the corner
        // diagonals without overlapping, so a translucent colour is not blended twice there.
        t[0] = k, t[1] = n, t[2] = n + 4, t[3] = k, t[4] = n + 4, t[5] = k + 4;
    }
    AddTriangles(state, v, idx);
}

// Builds a fan around a centre vertex. Four segments take 5 vertices and 12 indices.
void DrawList::AddCircle(const DrawState& state, Vec2 center, float radius, Color color, int segments) {
    segments = std::clamp(segments, 3, 128);
    DrawCommand& command = Begin(state);
    uint32_t base = command.vertexCount;
    vertices_.push_back({center, color, {0.5f, 0.5f}});
    for (int k = 0; k < segments; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        Vec2 d{std::cos(a), std::sin(a)};
        // The v coordinate is flipped against y, so the rim point at +y samples the v = 0 edge of
        // a texture.
        vertices_.push_back({center + d * radius, color, {0.5f + d.x * 0.5f, 0.5f - d.y * 0.5f}});
    }
    for (int k = 0; k < segments; ++k) {
        indices_.push_back(static_cast<int>(base));
        indices_.push_back(static_cast<int>(base) + 1 + k);
        // The modulo joins the last segment to the first rim point, which is therefore stored
        // once.
        indices_.push_back(static_cast<int>(base) + 1 + (k + 1) % segments);
    }
    command.vertexCount += static_cast<uint32_t>(segments + 1);
    command.indexCount += static_cast<uint32_t>(segments * 3);
}

void DrawList::AddCircleOutline(const DrawState& state, Vec2 center, float radius, float width, Color color,
                                int segments) {
    segments = std::clamp(segments, 3, 128);
    // The band lies inside radius; a width of radius or more closes the hole and gives a full
    // disc.
    float inner = std::max(0.0f, radius - width);
    DrawCommand& command = Begin(state);
    int base = static_cast<int>(command.vertexCount);
    for (int k = 0; k < segments; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        Vec2 d{std::cos(a), std::sin(a)};
        vertices_.push_back({center + d * radius, color, {}});
        vertices_.push_back({center + d * inner, color, {}});
    }
    for (int k = 0; k < segments; ++k) {
        // Rim points are stored in pairs, outer at even and inner at odd offsets. With 3 segments
        // the last one joins pair 2 (offsets 4 and 5) back to pair 0 (offsets 0 and 1).
        int o0 = base + 2 * k, i0 = o0 + 1;
        int o1 = base + 2 * ((k + 1) % segments), i1 = o1 + 1;
        int t[6] = {o0, o1, i1, o0, i1, i0};
        indices_.insert(indices_.end(), t, t + 6);
    }
    command.vertexCount += static_cast<uint32_t>(segments * 2);
    command.indexCount += static_cast<uint32_t>(segments * 6);
}

void DrawList::AddCapsule(const DrawState& state, Vec2 a, Vec2 b, float radius, Color color,
                          int segmentsPerCap) {
    segmentsPerCap = std::clamp(segmentsPerCap, 2, 64);
    Vec2 axis = b - a;
    float length = axis.Length();
    // Coinciding ends have no direction, so angle 0 is used; the two half discs then form a
    // circle.
    float base = length > 1e-6f ? std::atan2(axis.y, axis.x) : 0.0f;
    // Each cap fans from its own centre and the body is one quad: small triangles, which the
    // software rasteriser (it scans each triangle's bounding box) fills far faster than a fan
    // from the middle.
    DrawCommand& command = Begin(state);
    int first = static_cast<int>(command.vertexCount);
    int n = segmentsPerCap;
    // Vertex order matters to the index arithmetic below: centre b, centre a, then n + 1 rim
    // points for b's cap and n + 1 for a's. Both ends of each half circle are stored, hence the
    // extra point.
    vertices_.push_back({b, color, {}});
    vertices_.push_back({a, color, {}});
    for (int cap = 0; cap < 2; ++cap) {
        Vec2 c = cap == 0 ? b : a;
        // The cap at b sweeps from 90 degrees before the axis direction to 90 after it; the cap at
        // a starts there and covers the other half turn.
        float start = base - kPi * 0.5f + static_cast<float>(cap) * kPi;
        for (int k = 0; k <= n; ++k) {
            float angle = start + kPi * static_cast<float>(k) / static_cast<float>(n);
            vertices_.push_back({c + Vec2{std::cos(angle), std::sin(angle)} * radius, color, {}});
        }
    }
    int ring = first + 2;
    for (int k = 0; k < n; ++k) {
        int t[6] = {first, ring + k, ring + k + 1, first + 1, ring + n + 1 + k, ring + n + 2 + k};
        indices_.insert(indices_.end(), t, t + 6);
    }
    // The body joins the ends of the two arcs. With n = 2 and first = 0, b's arc is 2 to 4 and a's
    // is 5 to 7, so the quad runs 4, 5, 7, 2 and the capsule totals 8 vertices and 18 indices.
    int bEnd = ring + n, aStart = ring + n + 1, aEnd = ring + 2 * n + 1, bStart = ring;
    int body[6] = {bEnd, aStart, aEnd, bEnd, aEnd, bStart};
    indices_.insert(indices_.end(), body, body + 6);
    command.vertexCount += static_cast<uint32_t>(2 + 2 * (n + 1));
    command.indexCount += static_cast<uint32_t>(n * 6 + 6);
}

// Fans from the first point, so the outline should be convex, or at least wholly visible from that
// point. Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
void DrawList::AddPolygon(const DrawState& state, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    DrawCommand& command = Begin(state);
    int base = static_cast<int>(command.vertexCount);
    for (Vec2 p : points) vertices_.push_back({p, color, {}});
    int n = static_cast<int>(points.size());
    for (int k = 1; k + 1 < n; ++k) {
        indices_.push_back(base);
        indices_.push_back(base + k);
        indices_.push_back(base + k + 1);
    }
    command.vertexCount += static_cast<uint32_t>(n);
    command.indexCount += static_cast<uint32_t>((n - 2) * 3);
}

void DrawList::AddLine(const DrawState& state, Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = (b - a).Normalized();
    // A zero direction is replaced by the x axis, so n keeps its length of half the width. The
    // ends are cut flat at a and b, with nothing added beyond them.
    if (d == Vec2{}) d = {1, 0};
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    const Vec2 c[4] = {a + n, b + n, b - n, a - n};
    AddQuad(state, c, color);
}

// A textured quad with a soft radial falloff: one rectangle instead of a fan of blended
// triangles, which the software renderer blits in one go; segments are kept for the contract.
void DrawList::AddGlow(const DrawState& state, Vec2 center, float radius, Color color, int /*segments*/) {
    if (radius <= 0 || color.a <= 0) return;
    // Works on a copy, since the glow image replaces whatever texture the caller's state names.
    // Glows submitted in a row with equal state still share one command.
    DrawState glow = state;
    glow.texture = Textures::Glow();
    // Without the image the glow is dropped; an untextured quad would show as a solid square.
    if (!glow.texture) return;
    // The first corner is the image's top-left: y up in the world, y down on screen (an upright
    // quad keeps the renderer on its plain blit path).
    float top = state.space == DrawSpace::World ? center.y + radius : center.y - radius;
    float bottom = state.space == DrawSpace::World ? center.y - radius : center.y + radius;
    const Vec2 c[4] = {{center.x - radius, top},
                       {center.x + radius, top},
                       {center.x + radius, bottom},
                       {center.x - radius, bottom}};
    AddQuad(glow, c, color);
}

// Reorders the commands only: each carries its own first vertex and index, so the arrays stay put.
// Blend and texture take no part in the order. std::sort is not stable, so the unique sequence
// number is what keeps shapes of equal space, layer and order in the order they were submitted.
void DrawList::Sort() {
    std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.state.space != b.state.space) return a.state.space < b.state.space;
        if (a.state.layer != b.state.layer) return a.state.layer < b.state.layer;
        if (a.state.order != b.state.order) return a.state.order < b.state.order;
        return a.sequence < b.sequence;
    });
}

}  // namespace bx
