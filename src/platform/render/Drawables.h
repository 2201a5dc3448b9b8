#pragma once
// The drawn components of the engine: sprites, shapes and glows. Each draws at its object's
// transform (position, rotation in degrees, scale; a negative x scale mirrors it) in world space,
// or in canvas units when its space is Screen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fadeable.h"
#include "platform/render/Drawable.h"

namespace bx {

class ComponentRegistry;

// A PNG image on an object.
class Sprite : public Drawable, public Fadeable {
public:
    DrawSpace space = DrawSpace::World;
    Color tint = Color::White();  // multiplies the image
    float alpha = 1;              // 0..1, multiplies the tint's alpha
    bool flipX = false, flipY = false;
    Vec2 pivot{0.5f, 0.5f};  // point of the image at the object, 0..1 from its bottom-left
    Vec2 size;               // world units (canvas units in screen space); 0: from the image / pixelsPerUnit
    float pixelsPerUnit = 100;  // image pixels per world unit when size is 0
    bool greyscale = false;     // locked look
    BlendMode blend = BlendMode::Alpha;
    // Tiled: the image repeats at its own size (pixels / pixelsPerUnit) across `size`, the last
    // tile cut short, instead of stretching to it (growing strips, walls).
    bool tiled = false;
    // Repeats of the image across the drawn size, x and y (a material's texture scale); the last
    // repeat is cut short. Ignored when tiled.
    Vec2 textureScale{1, 1};
    // Scrolls the image inside its drawn size, in repeats (a material's texture offset): the
    // image point shown at a spot is the one `textureOffset` repeats further along x and y, and
    // it wraps round, so a growing offset scrolls an endless sky or river. Only the fraction
    // counts.
    Vec2 textureOffset{0, 0};
    static constexpr int kMaxTiles = 512;  // beyond this many quads the image is stretched instead

    // Loads by asset path ("Stages/sky"); a missing image logs and draws nothing.
    void SetSprite(std::string_view assetPath);
    void SetTexture(TextureId texture) { texture_ = texture; }
    TextureId texture() const { return texture_; }
    const std::string& spritePath() const { return path_; }
    // The drawn size before the object's scale.
    Vec2 DrawSize() const;
    // The image's own size in the sprite's units (pixels / pixelsPerUnit; pixels on screen).
    Vec2 ImageSize() const;
    // How many times the image repeats across the drawn size in x and y (tiled or textureScale).
    Vec2 Repeats() const;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    void Draw(DrawList& list) override;
    // Fields: sprite, color, alpha, flipX, flipY, pivot, size, pixelsPerUnit, greyscale,
    // blend (alpha|additive), space (world|screen), sortingLayer, orderInLayer, tiled,
    // textureScale [x, y], textureOffset [x, y].
    void ReadFields(FieldReader& fields) override;

private:
    std::string path_;
    TextureId texture_ = 0;
};

enum class ShapeKind : uint8_t {
    Rect,     // size, centred on the object (offset moves it)
    Circle,   // radius
    Capsule,  // from a to b with radius
    Polygon,  // points, in the object's space
    Line,     // from a to b with width
};

// A plain-colour shape.
class ShapeRenderer : public Drawable, public Fadeable {
public:
    DrawSpace space = DrawSpace::World;
    ShapeKind shape = ShapeKind::Rect;
    Color color = Color::White();
    // A filled rect shades from `color` at its top edge to this at its bottom edge when set.
    bool gradient = false;
    Color colorBottom = Color::White();
    bool filled = true;          // false: an outline of outlineWidth (rect, circle, polygon)
    float outlineWidth = 0.05f;  // world units
    Vec2 size{1, 1};             // rect, world units
    Vec2 offset;                 // rect and circle centre in the object's space
    float radius = 0.5f;         // circle and capsule, world units
    Vec2 a{0, 0}, b{1, 0};       // capsule and line ends in the object's space
    float width = 0.1f;          // line width, world units
    std::vector<Vec2> points;    // polygon, object's space
    float alpha = 1;
    BlendMode blend = BlendMode::Alpha;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float v) override { alpha = Clamp01(v); }

    void Draw(DrawList& list) override;
    // Fields: shape (rect|circle|capsule|polygon|line), color, colorBottom (a filled rect then
    // shades from color at the top to it at the bottom), filled, outlineWidth, size,
    // offset, radius, a, b, width, points [[x, y], ...], alpha, blend, space, sortingLayer,
    // orderInLayer.
    void ReadFields(FieldReader& fields) override;

private:
    std::vector<Vec2> scratch_;  // transformed polygon points, reused
};

// A soft additive disc (auras, hit flashes, lamps).
class Glow : public Drawable, public Fadeable {
public:
    DrawSpace space = DrawSpace::World;
    Color color{1.0f, 0.8f, 0.4f, 1.0f};
    float radius = 1;     // world units, before the object's scale
    float intensity = 1;  // multiplies the colour's alpha
    int segments = 24;

    float GetAlpha() const override { return intensity; }
    void SetAlpha(float v) override { intensity = Clamp01(v); }

    void Draw(DrawList& list) override;
    // Fields: color, radius, intensity, segments, space, sortingLayer, orderInLayer.
    void ReadFields(FieldReader& fields) override;
};

// Registers Sprite, ShapeRenderer, Glow, Text, Camera and ParallaxLayer.
void RegisterRenderComponents(ComponentRegistry& registry);

// The draw state a drawable of this space and sort order starts from.
DrawState MakeDrawState(const Drawable& drawable, DrawSpace space, BlendMode blend = BlendMode::Alpha);

}  // namespace bx
