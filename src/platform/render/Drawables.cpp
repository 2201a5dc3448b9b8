/*
 * Turns sprites, shapes and glows into triangles in a DrawList, and fills their settings from
 * named fields. The Draw methods share one path: return early when nothing would show, build a
 * Placement from the object's transform, fill a DrawState through MakeDrawState, then append
 * geometry in the drawable's space. ReadFields reports values it cannot use and replaces several
 * of them with working ones. The fields are public and can change after reading, so the draw code
 * checks some ranges again.
 */
#include "platform/render/Drawables.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Textures.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/text/Text.h"

namespace bx {

namespace {

// The object's placement in the drawable's space: local points are y-up; screen space flips y
// after rotating so that a positive angle still turns counter-clockwise on screen.
struct Placement {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    bool screen = false;

    // Copies the transform once per Draw call; only x and y of the position and scale count.
    Placement(const GameObject& o, DrawSpace space)
        : position(o.position().xy()),
          rotation(o.rotation()),
          scale(o.lossyScale().xy()),
          screen(space == DrawSpace::Screen) {}

    // The order is scale, rotate, then move. Local {1, 0} with scale {2, 1}, rotation 90 and
    // position {10, 10} becomes {2, 0}, then {0, 2}, and ends at {10, 12} in the world or {10, 8}
    // on screen, which is upwards in both.
    Vec2 Apply(Vec2 local) const {
        Vec2 v{local.x * scale.x, local.y * scale.y};
        if (rotation == 0) return Finish(v);
        if (std::optional<Vec2> turned = QuarterTurn(v)) return Finish(*turned);
        return Finish(Rotate(v, rotation));
    }
    Vec2 Finish(Vec2 v) const { return screen ? Vec2{position.x + v.x, position.y - v.y} : position + v; }
    // Whole quarter turns exactly (a sprite turned to face left stays an upright quad, which
    // the renderer draws on its fast path; sin(180°) in floats is not 0).
    std::optional<Vec2> QuarterTurn(Vec2 v) const {
        const float turns = rotation / 90.0f;
        if (turns != std::round(turns)) return std::nullopt;
        // The double remainder brings negative turns into 0..3, since % keeps the sign in C++: -90
        // degrees is -1 turn, and (-1 + 4) % 4 picks case 3. 450 degrees is 5 turns and picks case
        // 1.
        switch (((static_cast<int>(std::round(turns)) % 4) + 4) % 4) {
            case 1:
                return Vec2{-v.y, v.x};
            case 2:
                return Vec2{-v.x, -v.y};
            case 3:
                return Vec2{v.y, -v.x};
            default:
                return v;
        }
    }
    // A radius or line width has no direction, so it follows the larger axis: 0.5 under scale {-2,
    // 1} gives 1. The absolute values keep a mirrored object from getting a negative length.
    float Length(float v) const { return v * std::max(std::fabs(scale.x), std::fabs(scale.y)); }
    // For calls that take an angle instead of finished corners: the sign turns over on screen to
    // agree with the y flip in Finish.
    float ScreenAngle() const { return screen ? -rotation : rotation; }
};

// Multiplies the colour's own alpha instead of replacing it: 0.5 faded by 0.5 gives 0.25. Fades
// outside 0..1 are clamped first.
Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * Clamp01(alpha)};
}

void ReadSpace(FieldReader& fields, DrawSpace& space) {
    fields.ReadEnum("space", space, {{"world", DrawSpace::World}, {"screen", DrawSpace::Screen}});
}
void ReadBlend(FieldReader& fields, BlendMode& blend) {
    fields.ReadEnum("blend", blend, {{"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}});
}
void ReadSorting(FieldReader& fields, Drawable& d) {
    fields.Read("sortingLayer", d.sortingLayer);
    fields.Read("orderInLayer", d.orderInLayer);
}

}  // namespace

// Texture, greyscale and clip stay at their defaults here; Sprite::Draw fills in the first two
// afterwards.
DrawState MakeDrawState(const Drawable& drawable, DrawSpace space, BlendMode blend) {
    DrawState state;
    state.space = space;
    state.layer = drawable.sortingLayer;
    state.order = drawable.orderInLayer;
    state.blend = blend;
    return state;
}

// --- Sprite ---------------------------------------------------------------------------------

void Sprite::SetSprite(std::string_view assetPath) {
    // The path is stored before loading, so spritePath() gives the requested path whatever Load
    // returns. An empty path sets texture 0, which makes Draw return at once.
    path_ = assetPath;
    texture_ = assetPath.empty() ? 0 : Textures::Load(assetPath);
}

Vec2 Sprite::ImageSize() const {
    Vec2 px = Textures::Size(texture_);
    // Keeps the division below valid when code has set pixelsPerUnit to 0 or less after
    // ReadFields. At 100, an image 200 pixels wide is 2 world units wide.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    if (space == DrawSpace::Screen) return px;  // canvas units are pixels at the reference size
    return px / ppu;
}

Vec2 Sprite::DrawSize() const {
    // An explicit size counts only when both axes are positive; {3, 0} falls back to the image's
    // size on both.
    if (size.x > 0 && size.y > 0) return size;
    return ImageSize();
}

Vec2 Sprite::Repeats() const {
    // Without tiling the repeats come straight from textureScale. A negative scale becomes 0,
    // which Draw refuses before it divides by it.
    if (!tiled) return {std::max(textureScale.x, 0.0f), std::max(textureScale.y, 0.0f)};
    Vec2 image = ImageSize(), drawn = DrawSize();
    // An image without a size would divide by zero below; one repeat stretches it over the drawn
    // size instead.
    if (image.x <= 0 || image.y <= 0) return {1, 1};
    return {drawn.x / image.x, drawn.y / image.y};
}

void Sprite::Draw(DrawList& list) {
    if (!texture_ || alpha <= 0) return;
    Vec2 s = DrawSize();
    if (s.x <= 0 || s.y <= 0) return;
    Vec2 repeats = Repeats();
    if (!(repeats.x > 0) || !(repeats.y > 0)) return;  // also not a number
    // The image scrolled by the offset's fraction: the grid of repeats starts that share of a
    // repeat before the drawn edge, so the first and last repeats on each axis are cut.
    Vec2 shift{textureOffset.x - std::floor(textureOffset.x), textureOffset.y - std::floor(textureOffset.y)};
    // Subtracting the floor keeps the shift positive: -0.25 becomes 0.75, which shows the same
    // picture. A tiny negative offset such as -1e-9 also rounds to exactly 1, and is reset here.
    if (!(shift.x >= 0 && shift.x < 1)) shift.x = 0;  // not a number, or a huge offset rounded to 1
    if (!(shift.y >= 0 && shift.y < 1)) shift.y = 0;
    // Whole tiles plus cut ones; too many quads (a runaway size) fall back to one stretched image.
    int columns = 1, rows = 1;
    // Tested before the casts, because converting a float too large for int is undefined.
    if (repeats.x <= kMaxTiles && repeats.y <= kMaxTiles) {
        // The shift can add a column: 2.5 repeats shifted by 0.75 make 3.25, so 4 columns, showing
        // 0.25, 1, 1 and 0.25 of the image. The small subtraction stops rounding noise, such as
        // 3.00001, from opening an extra sliver.
        columns = std::max(1, static_cast<int>(std::ceil(repeats.x + shift.x - 1e-4f)));
        rows = std::max(1, static_cast<int>(std::ceil(repeats.y + shift.y - 1e-4f)));
    }
    // The product needs its own test: 30 by 20 repeats pass on each axis but make 600 quads.
    // Resetting the repeats and shift along with the counts keeps the tile size below equal to the
    // whole sprite.
    if (columns * rows > kMaxTiles || repeats.x > kMaxTiles || repeats.y > kMaxTiles) {
        columns = rows = 1;
        repeats = {1, 1};
        shift = {0, 0};
    }
    Placement place(gameObject(), space);
    // Local edges relative to the pivot, which sits at the object's position and is therefore the
    // point the sprite turns and scales about. Width 2 with pivot 0.5 puts the left edge at -1.
    const float left = -pivot.x * s.x, bottom = -pivot.y * s.y;
    const Vec2 tile{s.x / repeats.x, s.y / repeats.y};
    DrawState state = MakeDrawState(*this, space, blend);
    state.texture = texture_;
    state.greyscale = greyscale;
    const Color color = WithAlpha(tint, alpha);
    // Where repeat k starts; both edges of every piece from this one formula, so neighbouring
    // pieces share them to the bit.
    auto columnStart = [&](int k) { return left + tile.x * (static_cast<float>(k) - shift.x); };
    auto rowStart = [&](int k) { return bottom + tile.y * (static_cast<float>(k) - shift.y); };
    for (int row = 0; row < rows; ++row) {
        const float ty = rowStart(row);
        // Cuts the row to the sprite's own edges, as the first tile may start below the bottom and
        // the last may end above the top.
        const float y0 = std::max(ty, bottom);
        const float y1 = std::min(rowStart(row + 1), bottom + s.y);
        if (!(y1 > y0)) continue;
        // Share of the image this piece shows, from its bottom; rounding can put a whole tile a
        // hair above 1, which the renderer refuses (the whole batch would not draw).
        const float va = std::clamp((y0 - ty) / tile.y, 0.0f, 1.0f);
        const float vb = std::clamp((y1 - ty) / tile.y, 0.0f, 1.0f);
        for (int column = 0; column < columns; ++column) {
            const float tx = columnStart(column);
            const float x0 = std::max(tx, left);
            const float x1 = std::min(columnStart(column + 1), left + s.x);
            if (!(x1 > x0)) continue;
            // With 2.5 repeats and no shift, the third column starts at 2 tiles and is cut at 2.5,
            // so it shows u from 0 to 0.5.
            const float ua = std::clamp((x0 - tx) / tile.x, 0.0f, 1.0f);
            const float ub = std::clamp((x1 - tx) / tile.x, 0.0f, 1.0f);
            // Top-left, top-right, bottom-right, bottom-left: AddQuad gives uvMin to the first
            // corner and uvMax to the third, so this order must match the two uv values below.
            const Vec2 corners[4] = {place.Apply({x0, y1}), place.Apply({x1, y1}), place.Apply({x1, y0}),
                                     place.Apply({x0, y0})};
            // Image rows go top-down: the top corner shows the piece's upper share.
            Vec2 uvMin{flipX ? 1.0f - ua : ua, flipY ? vb : 1.0f - vb};
            // Flipping mirrors each repeat in place and leaves the grid where it is: a piece
            // showing u 0..0.25 shows 1..0.75 with flipX.
            Vec2 uvMax{flipX ? 1.0f - ub : ub, flipY ? va : 1.0f - va};
            list.AddQuad(state, corners, color, uvMin, uvMax);
        }
    }
}

void Sprite::ReadFields(FieldReader& fields) {
    std::string sprite;
    if (fields.Read("sprite", sprite)) SetSprite(sprite);
    fields.Read("color", tint);
    fields.Read("alpha", alpha);
    fields.Read("flipX", flipX);
    fields.Read("flipY", flipY);
    fields.Read("pivot", pivot);
    fields.Read("size", size);
    fields.Read("pixelsPerUnit", pixelsPerUnit);
    fields.Read("greyscale", greyscale);
    fields.Read("tiled", tiled);
    fields.Read("textureScale", textureScale);
    fields.Read("textureOffset", textureOffset);
    ReadBlend(fields, blend);
    ReadSpace(fields, space);
    ReadSorting(fields, *this);
    // One bad axis resets both, so [2, 0] becomes [1, 1].
    if (textureScale.x <= 0 || textureScale.y <= 0) {
        fields.Error("textureScale", "must be above 0 on both axes; using [1, 1]");
        textureScale = {1, 1};
    }
    if (pixelsPerUnit <= 0) {
        fields.Error("pixelsPerUnit", "must be above 0; using 100");
        pixelsPerUnit = 100;
    }
    alpha = Clamp01(alpha);
}

// --- ShapeRenderer --------------------------------------------------------------------------

void ShapeRenderer::Draw(DrawList& list) {
    if (alpha <= 0) return;
    Placement place(gameObject(), space);
    DrawState state = MakeDrawState(*this, space, blend);
    Color c = WithAlpha(color, alpha);
    float outline = place.Length(outlineWidth);
    switch (shape) {
        case ShapeKind::Rect: {
            // Only the magnitude of the scale matters to a rectangle's size; a negative scale
            // would otherwise give a negative width or height.
            Vec2 s{size.x * std::fabs(place.scale.x), size.y * std::fabs(place.scale.y)};
            if (filled && gradient) {
                // Corners through the object's transform, top edge first: one quad whose top and
                // bottom colours the renderer shades between.
                const Vec2 h = size * 0.5f;
                const Color low = WithAlpha(colorBottom, alpha);
                const Vertex v[4] = {{place.Apply(offset + Vec2{-h.x, h.y}), c, {}},
                                     {place.Apply(offset + Vec2{h.x, h.y}), c, {}},
                                     {place.Apply(offset + Vec2{h.x, -h.y}), low, {}},
                                     {place.Apply(offset + Vec2{-h.x, -h.y}), low, {}}};
                // Two triangles sharing the diagonal from the top-left to the bottom-right corner.
                static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
                list.AddTriangles(state, v, kIndices);
            } else if (filled) {
                list.AddRect(state, place.Apply(offset), s, place.ScreenAngle(), c);
            } else {
                list.AddRectOutline(state, place.Apply(offset), s, place.ScreenAngle(), outline, c);
            }
            break;
        }
        case ShapeKind::Circle: {
            float r = place.Length(radius);
            // Larger circles get more segments: a world radius of 1 gives 12 + 16 = 28, a screen
            // radius of 40 gives 20 + 16 = 36. The cap of 64 is reached at 4 world units or 96
            // canvas units.
            int segments =
                std::clamp(static_cast<int>(r * (space == DrawSpace::Screen ? 0.5f : 12.0f)) + 16, 16, 64);
            // Mirroring alone, such as scale {-2, 2}, still counts as round. An outline under
            // uneven scale stays a circle, sized by the larger axis.
            if (filled && std::fabs(std::fabs(place.scale.x) - std::fabs(place.scale.y)) > 1e-4f) {
                // Squashed by its object (shadows, flattened sparks): an ellipse through the transform.
                scratch_.clear();
                for (int k = 0; k < segments; ++k) {
                    float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
                    scratch_.push_back(place.Apply(offset + Vec2{std::cos(angle), std::sin(angle)} * radius));
                }
                list.AddPolygon(state, scratch_, c);
            } else if (filled) {
                list.AddCircle(state, place.Apply(offset), r, c, segments);
            } else {
                list.AddCircleOutline(state, place.Apply(offset), r, outline, c, segments);
            }
            break;
        }
        case ShapeKind::Capsule:
            // The ends go through the full transform but the radius only through Length, so uneven
            // scale moves the ends without flattening the caps.
            list.AddCapsule(state, place.Apply(a), place.Apply(b), place.Length(radius), c);
            break;
        case ShapeKind::Line:
            list.AddLine(state, place.Apply(a), place.Apply(b), place.Length(width), c);
            break;
        case ShapeKind::Polygon: {
            scratch_.clear();
            for (Vec2 p : points) scratch_.push_back(place.Apply(p));
            if (filled) {
                list.AddPolygon(state, scratch_, c);
            } else {
                // The remainder closes the loop: with four points, point 3 joins point 0. A list
                // of fewer than two points draws no lines.
                for (size_t i = 0; i < scratch_.size() && scratch_.size() >= 2; ++i) {
                    list.AddLine(state, scratch_[i], scratch_[(i + 1) % scratch_.size()], outline, c);
                }
            }
            break;
        }
    }
}

void ShapeRenderer::ReadFields(FieldReader& fields) {
    fields.ReadEnum("shape", shape,
                    {{"rect", ShapeKind::Rect},
                     {"circle", ShapeKind::Circle},
                     {"capsule", ShapeKind::Capsule},
                     {"polygon", ShapeKind::Polygon},
                     {"line", ShapeKind::Line}});
    fields.Read("color", color);
    // Giving a bottom colour is what switches the gradient on; there is no separate field for it.
    if (fields.Read("colorBottom", colorBottom)) gradient = true;
    fields.Read("filled", filled);
    fields.Read("outlineWidth", outlineWidth);
    fields.Read("size", size);
    fields.Read("offset", offset);
    fields.Read("radius", radius);
    fields.Read("a", a);
    fields.Read("b", b);
    fields.Read("width", width);
    fields.Read("alpha", alpha);
    if (fields.Has("points")) {
        const Json* raw = fields.Raw("points");
        points.clear();
        bool ok = raw && raw->is_array();
        if (ok) {
            for (const Json& p : *raw) {
                // One malformed entry rejects the whole list, and the points read before it are
                // dropped below, so a half-read outline is never kept.
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    ok = false;
                    break;
                }
                points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        }
        if (!ok) {
            points.clear();
            fields.Error("points", "expected a list of [x, y] points");
        }
    }
    ReadBlend(fields, blend);
    ReadSpace(fields, space);
    ReadSorting(fields, *this);
    scratch_.reserve(points.size());  // the first draw of a pooled effect then allocates nothing
    // This only reports and leaves the points as they are. A polygon whose list was rejected above
    // gets this message too, since its list is now empty.
    if (shape == ShapeKind::Polygon && points.size() < 3)
        fields.Error("points", "a polygon needs at least 3 points");
    alpha = Clamp01(alpha);
}

// --- Glow -----------------------------------------------------------------------------------

void Glow::Draw(DrawList& list) {
    if (intensity <= 0 || radius <= 0) return;
    Placement place(gameObject(), space);
    // A glow is additive whatever its fields say, so ReadFields reads no blend mode.
    DrawState state = MakeDrawState(*this, space, BlendMode::Additive);
    // The disc is centred on the object itself, so rotation has no effect and scale acts only
    // through its larger axis. Intensity takes the place of alpha, and WithAlpha limits it to 1.
    list.AddGlow(state, place.position, place.Length(radius), WithAlpha(color, intensity), segments);
}

void Glow::ReadFields(FieldReader& fields) {
    fields.Read("color", color);
    fields.Read("radius", radius);
    fields.Read("intensity", intensity);
    fields.Read("segments", segments);
    ReadSpace(fields, space);
    ReadSorting(fields, *this);
    // Zero passes this test and simply draws nothing; only a negative radius is replaced.
    if (radius < 0) {
        fields.Error("radius", "must not be negative; using 1");
        radius = 1;
    }
    segments = std::clamp(segments, 6, 64);
}

// Each string is the name its component type is registered under, so data that refers to a type
// depends on it. The text components are added by their own function.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Sprite>("Sprite");
    registry.Register<ShapeRenderer>("ShapeRenderer");
    registry.Register<Glow>("Glow");
    registry.Register<Camera>("Camera");
    registry.Register<ParallaxLayer>("ParallaxLayer");
    RegisterTextComponents(registry);
}

}  // namespace bx
