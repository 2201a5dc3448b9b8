#pragma once
// Images the renderer can draw, named by a TextureId (0 = plain colour). Pixels are kept on the
// CPU side and turned into GPU textures lazily once a renderer is attached, so content can load
// (and tests can run) before there is a window, and the renderer can be recreated.
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace bx {

enum class TextureFilter : uint8_t {
    Linear,   // smooth scaling (photos, text, soft shapes)
    Nearest,  // hard pixels (pixel art, lookup strips)
};

class Textures {
public:
    // A PNG under the assets root: "UI/Icons/star" or "UI/Icons/star.png". Cached by path: the
    // same path gives the same id. Missing or unreadable: 0 and an error naming the file.
    static TextureId Load(std::string_view assetPath);

    // A texture made from memory: w*h pixels, each four bytes R, G, B, A in memory order (the
    // first pixel is the top-left one). Not cached by content: every call makes a new texture.
    // Returns 0 (logged) for empty sizes or null pixels.
    static TextureId FromPixels(int w, int h, const uint32_t* rgba,
                                TextureFilter filter = TextureFilter::Linear);
    // Replaces the pixels of a texture made by FromPixels (same size); false when it does not fit.
    static bool UpdatePixels(TextureId id, const uint32_t* rgba);
    // Takes ownership of an SDL surface (any format; converted). For text lines and the like.
    static TextureId FromSurface(SDL_Surface* surface, TextureFilter filter = TextureFilter::Linear);
    // Frees a texture made by FromPixels/FromSurface (loaded ones stay cached). Id 0 is ignored.
    static void Release(TextureId id);

    // Size in pixels; {0, 0} for 0 or unknown ids.
    static Vec2 Size(TextureId id);
    static bool Valid(TextureId id);
    // A number that changes whenever the pixels behind the id do (made, updated, released and
    // reused); 0 for unknown ids. Lets a drawing cache tell the same picture from a new one.
    static uint64_t Revision(TextureId id);

    // A 1x1 white texture (handy for tinting with a texture-bound batch).
    static TextureId White();
    // A white disc whose alpha falls off smoothly from the centre to the edge (glows).
    static TextureId Glow();

    // --- For the renderer -------------------------------------------------------------------
    // The GPU texture, made on first use; with greyscale, a grey copy (luminance, alpha kept)
    // made on first request and cached. Null without an attached renderer or for id 0.
    static SDL_Texture* Resolve(TextureId id, bool greyscale = false);
    // The CPU pixels (SDL_PIXELFORMAT_RGBA32), grey copy on request; null for unknown ids.
    static const SDL_Surface* Pixels(TextureId id, bool greyscale = false);
    // Attaches the renderer that GPU textures are made for; null detaches and frees them all.
    static void AttachRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* AttachedRenderer();
    // Drops every texture and the path cache (tests; switching asset roots).
    static void Reset();
    // Count of live textures, for tests.
    static size_t Count();
};

}  // namespace bx
