#pragma once
// Direct drawing into a 32-bit ARGB surface for the headless frame. SDL's software renderer
// scans each triangle's bounding box through a scratch surface and blends textures through a
// generic per-pixel path; for the shapes a frame is mostly made of (upright rectangles, image
// quads, flat triangles) these loops are several times faster. Coordinates are pixels.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

struct SDL_Surface;

namespace bx {

struct RasterClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel bounds
};

struct RasterColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

class SoftwareRaster {
public:
    // target must be SDL_PIXELFORMAT_ARGB8888; false (and nothing set) otherwise.
    bool SetTarget(SDL_Surface* target);
    SDL_Surface* target() const { return target_; }
    void SetClip(const ClipRect& clip);  // canvas units = pixels; disabled: the whole target
    // Limits drawing further to a pixel rect without moving any pixel's colour: each shape is
    // worked out as under its clip alone and only its pixels inside the rect are written (a
    // frame redrawn in part gives the pixels of the whole frame there). Null: no limit.
    void SetScissor(const RasterClip* scissor);
    // The pixels the next shape may write: the clip and the scissor together.
    const RasterClip& drawClip() const { return draw_; }
    bool scissored() const { return scissored_; }

    // An upright rectangle [x0, x1) x [y0, y1) in one colour.
    void FillRect(float x0, float y0, float x1, float y1, RasterColor color, BlendMode blend, bool opaque);
    // An upright rectangle shading from `top` at y0 to `bottom` at y1, one colour per row (skies,
    // floors); opaque when both ends are.
    void FillGradientRect(float x0, float y0, float x1, float y1, RasterColor top, RasterColor bottom,
                          BlendMode blend, bool opaque);
    // An upright image quad: the texture region uv0..uv1 (0..1, may be reversed to flip) onto
    // [x0, x1) x [y0, y1), tinted by color. source is RGBA bytes (SDL_PIXELFORMAT_RGBA32);
    // whiteImage says every texel is white (only alpha varies), which allows a faster path;
    // disc says the image is clear outside its inscribed circle (glows), so that is skipped.
    void BlitQuad(const SDL_Surface* source, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1, RasterColor color, BlendMode blend, bool whiteImage = false,
                  bool disc = false);
    // A glow (a white image whose alpha is a soft disc, see Textures::Glow) onto
    // [x0, x1) x [y0, y1), added as light. Small glows read a smaller copy of the image, so
    // the many little ones of particle effects stay cheap.
    void BlitGlow(const SDL_Surface* glow, float x0, float y0, float x1, float y1, RasterColor color);
    // A triangle in one colour; pixels whose centre lies inside are filled, so triangles that
    // share an edge never cover a pixel twice.
    void FillTriangle(const float* p0, const float* p1, const float* p2, RasterColor color, BlendMode blend,
                      bool opaque);

    // Rows are blended four pixels at a time where the CPU has SSE2 (every x86-64), to the
    // same bytes as the one-pixel path; off: the one-pixel path everywhere (tests compare them).
    static void SetVectorRows(bool on);
    static bool vectorRows();

private:
    void Span(int y, int x0, int x1, RasterColor color, BlendMode blend, bool opaque);

    struct AlphaLevel {
        int size = 0;
        std::vector<uint8_t> alpha;  // size x size
    };
    void BuildGlowLevels(const SDL_Surface* glow);

    SDL_Surface* target_ = nullptr;
    const SDL_Surface* glowSource_ = nullptr;
    std::vector<AlphaLevel> glowLevels_;  // largest first, each half the previous
    RasterClip clip_;                     // where the shapes' own sums start: the target and the batch's clip
    RasterClip scissor_;                  // where they may write (see SetScissor)
    bool scissored_ = false;
    RasterClip draw_;  // clip_ and scissor_ together
};

}  // namespace bx
