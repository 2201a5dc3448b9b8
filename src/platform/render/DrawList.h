#pragma once
// What a frame draws, collected before any pixel is touched: triangles with a texture, a blend
// mode and a sort key. Drawable components append to it; the renderer sorts it and sends it to
// SDL_RenderGeometry. World-space commands go through the camera; screen-space ones are in
// canvas units (the 1280x720 reference, y down). No allocation once the buffers have grown.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace bx {

using TextureId = uint32_t;  // 0: no texture (plain colour)

enum class BlendMode : uint8_t { Alpha, Additive };

enum class DrawSpace : uint8_t {
    World,   // world units, y up, through the active camera
    Screen,  // canvas units, 1280x720 reference, origin top-left, y down
};

struct Vertex {
    Vec2 position;  // in the command's space
    Color color;
    Vec2 uv;  // 0..1 over the texture; ignored without one
};

struct ClipRect {
    float x = 0, y = 0, w = 0, h = 0;  // screen-space canvas units; w <= 0: no clip
    bool enabled() const { return w > 0 && h > 0; }
};

struct DrawState {
    DrawSpace space = DrawSpace::World;
    int layer = 0;  // sorting layer: lower draws first
    int order = 0;  // order inside the layer
    BlendMode blend = BlendMode::Alpha;
    TextureId texture = 0;
    bool greyscale = false;  // draw in shades of grey (locked fighters in menus)
    ClipRect clip;
};

struct DrawCommand {
    DrawState state;
    uint32_t sequence;  // submission order, the last tie-breaker
    uint32_t firstVertex, vertexCount;
    uint32_t firstIndex, indexCount;
};

class DrawList {
public:
    DrawList();
    void Clear();

    // Raw triangles; indices are relative to the given vertices.
    void AddTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices);

    // Shapes, in the state's space. Angles in degrees. Quad corners go round the image: the
    // first at uvMin, the second at (uvMax.x, uvMin.y), the third at uvMax, the fourth at
    // (uvMin.x, uvMax.y).
    void AddQuad(const DrawState& state, const Vec2 corners[4], Color color, Vec2 uvMin = {0, 0},
                 Vec2 uvMax = {1, 1});
    void AddRect(const DrawState& state, Vec2 center, Vec2 size, float angle, Color color);
    // An upright rectangle shading from bottom (at min.y) to top (at max.y): skies, floors.
    void AddGradientRect(const DrawState& state, Vec2 min, Vec2 max, Color bottom, Color top);
    void AddRectOutline(const DrawState& state, Vec2 center, Vec2 size, float angle, float width,
                        Color color);
    void AddCircle(const DrawState& state, Vec2 center, float radius, Color color, int segments = 24);
    void AddCircleOutline(const DrawState& state, Vec2 center, float radius, float width, Color color,
                          int segments = 24);
    // A stadium between two points (limbs of stick figures).
    void AddCapsule(const DrawState& state, Vec2 a, Vec2 b, float radius, Color color,
                    int segmentsPerCap = 8);
    // A convex or simple star-shaped polygon, fanned from its first point.
    void AddPolygon(const DrawState& state, std::span<const Vec2> points, Color color);
    void AddLine(const DrawState& state, Vec2 a, Vec2 b, float width, Color color);
    // A soft disc fading from colour at the centre to clear at the edge (glows, auras).
    void AddGlow(const DrawState& state, Vec2 center, float radius, Color color, int segments = 24);

    // Orders commands by space (world first), layer, order, then submission.
    void Sort();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    DrawCommand& Begin(const DrawState& state);

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    uint32_t sequence_ = 0;
};

}  // namespace bx
