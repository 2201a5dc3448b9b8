/*
 * Keeps images as RGBA32 surfaces in main memory and hands out ids that are slot numbers plus one.
 * Load, FromPixels and FromSurface all end in Insert, which fills a slot, and later calls reach it
 * through Find. Resolve makes the GPU texture or its grey twin from the surface when first asked,
 * while Pixels serves the surface itself. The surfaces outlive a change of renderer, so
 * AttachRenderer can drop the GPU side alone. All state sits in one static Store that has no lock.
 */
#include "platform/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace bx {

namespace {

auto& Log() {
    static auto& log = log::Get("render");
    return log;
}

// One slot of the table. The two textures belong to the attached renderer and can be rebuilt from
// the two surfaces; greyPixels is itself rebuilt from pixels. A slot with live false is empty and
// waits in the free list.
struct Entry {
    SDL_Surface* pixels = nullptr;  // RGBA32, owned
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    SDL_Surface* greyPixels = nullptr;
    TextureFilter filter = TextureFilter::Linear;
    bool live = false;
    bool cached = false;    // loaded by path: never released by Release
    uint64_t revision = 0;  // changes whenever the pixels behind the id do
};

struct Store {
    std::vector<Entry> entries;  // id - 1
    // Holds slot indexes, not ids: releasing id 5 pushes 4, and the next Insert returns 5 again.
    std::vector<uint32_t> free;
    std::map<std::string, TextureId, std::less<>> byPath;
    SDL_Renderer* renderer = nullptr;
    TextureId white = 0;
    TextureId glow = 0;
    bool imageStarted = false;
    uint64_t revisions = 0;  // never reset, so a reused id never repeats a revision
};

Store& S() {
    static Store store;
    return store;
}

// The pointer is good until the next Insert, which may grow the vector and move the entries. Id 0
// and released ids give null, but an id whose slot was reused finds the new image.
Entry* Find(TextureId id) {
    Store& s = S();
    if (id == 0 || id > s.entries.size()) return nullptr;
    Entry& e = s.entries[id - 1];
    return e.live ? &e : nullptr;
}

void DropGpu(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.grey) SDL_DestroyTexture(e.grey);
    e.texture = e.grey = nullptr;
}

void Free(Entry& e) {
    DropGpu(e);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    if (e.greyPixels) SDL_FreeSurface(e.greyPixels);
    // Back to a blank slot, so live turns false and no pointer to freed memory stays behind.
    e = Entry{};
}

// Takes ownership of the surface, which must be non-null RGBA32 because Size, Upload and MakeGrey
// read it without checking. Freed slots are reused before the table grows.
TextureId Insert(SDL_Surface* rgba, TextureFilter filter, bool cached) {
    Store& s = S();
    uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.entries.size());
        s.entries.emplace_back();
    }
    Entry& e = s.entries[index];
    e.pixels = rgba;
    e.filter = filter;
    e.live = true;
    e.cached = cached;
    e.revision = ++s.revisions;
    return index + 1;
}

// Consumes its argument: the caller gets back either the same surface or a converted one, with the
// source already freed. Null comes back for null input and for a failed conversion, so Load can
// pass the result of IMG_Load straight in.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* MakeGrey(SDL_Surface* source) {
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!grey) return nullptr;
    for (int y = 0; y < source->h; ++y) {
        auto* from = static_cast<const uint8_t*>(source->pixels) + y * source->pitch;
        auto* to = static_cast<uint8_t*>(grey->pixels) + y * grey->pitch;
        // Rows start at the pitch, which may be wider than four bytes per pixel; within a row the
        // pointers step by pixel.
        for (int x = 0; x < source->w; ++x, from += 4, to += 4) {
            // Rec. 601 luma: how bright the colour looks, not its plain average.
            auto l = static_cast<uint8_t>((299 * from[0] + 587 * from[1] + 114 * from[2]) / 1000);
            // The weights add up to 1000, so white stays 255; pure red gives 299 * 255 / 1000 =
            // 76.
            to[0] = to[1] = to[2] = l;
            to[3] = from[3];
        }
    }
    return grey;
}

SDL_Texture* Upload(SDL_Surface* pixels, TextureFilter filter) {
    SDL_Renderer* renderer = S().renderer;
    // MakeGrey can return null, so Resolve relies on this check when the grey copy failed.
    if (!renderer || !pixels) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    if (!texture) {
        Log().error("cannot make a texture of {}x{}: {}", pixels->w, pixels->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture,
                            filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Asset paths come from content: keep them inside the assets root.
bool SafeAssetPath(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    // A path with a root would replace the assets root when joined to it with the / operator.
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

TextureId Textures::Load(std::string_view assetPath) {
    Store& s = S();
    // A stored 0 is a hit too, so a path that failed to load is not tried again until Reset.
    if (auto it = s.byPath.find(assetPath); it != s.byPath.end()) return it->second;
    if (!SafeAssetPath(assetPath)) {
        Log().error("{}: image path must be relative and stay inside the assets folder", assetPath);
        return 0;
    }
    std::filesystem::path file = Resources::Root() / std::string(assetPath);
    // The suffix is appended, not swapped: "star.v2" becomes "star.v2.png".
    if (file.extension() != ".png") file += ".png";
    // Checked after the suffix is added, so that the file tested is the one that will be opened.
    if (!Resources::InsideRoot(file, assetPath)) {
        s.byPath.emplace(std::string(assetPath), 0);
        return 0;
    }
    if (!s.imageStarted) {
        IMG_Init(IMG_INIT_PNG);
        s.imageStarted = true;
    }
    SDL_Surface* surface = ToRgba(IMG_Load(file.string().c_str()));
    if (!surface) {
        Log().error("{}: cannot load image: {}", file.string(), IMG_GetError());
        s.byPath.emplace(std::string(assetPath), 0);  // one error per path, not one per use
        return 0;
    }
    TextureId id = Insert(surface, TextureFilter::Linear, true);
    s.byPath.emplace(std::string(assetPath), id);
    return id;
}

TextureId Textures::FromPixels(int w, int h, const uint32_t* rgba, TextureFilter filter) {
    if (w <= 0 || h <= 0 || !rgba) {
        Log().error("texture from pixels: size {}x{} or pixels missing", w, h);
        return 0;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log().error("texture from pixels {}x{}: {}", w, h, SDL_GetError());
        return 0;
    }
    // Copied row by row because SDL may pad the surface's rows, while the source is packed at w *
    // 4 bytes.
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    }
    return Insert(surface, filter, false);
}

bool Textures::UpdatePixels(TextureId id, const uint32_t* rgba) {
    Entry* e = Find(id);
    // Images loaded by path are shared by everyone who asks for that path, so they cannot be
    // rewritten.
    if (!e || e->cached || !rgba) return false;
    SDL_Surface* surface = e->pixels;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba + static_cast<size_t>(y) * surface->w, static_cast<size_t>(surface->w) * 4);
    }
    // The plain texture is refreshed in place and keeps its pointer; without one, the next Resolve
    // uploads the new pixels.
    if (e->texture) SDL_UpdateTexture(e->texture, nullptr, surface->pixels, surface->pitch);
    e->revision = ++S().revisions;
    // A grey texture is made from greyPixels, so testing the surface covers both. They are dropped
    // here and made again on the next greyscale request.
    if (e->greyPixels) {
        SDL_FreeSurface(e->greyPixels);
        e->greyPixels = nullptr;
        if (e->grey) SDL_DestroyTexture(e->grey);
        e->grey = nullptr;
    }
    return true;
}

// The caller must not use or free the surface afterwards, even when 0 is returned, since ToRgba
// has then freed it.
TextureId Textures::FromSurface(SDL_Surface* surface, TextureFilter filter) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) return 0;
    return Insert(rgba, filter, false);
}

void Textures::Release(TextureId id) {
    Entry* e = Find(id);
    // White and Glow are shared but not marked cached, so they are named here.
    if (!e || e->cached || id == S().white || id == S().glow) return;
    Free(*e);
    S().free.push_back(id - 1);
}

Vec2 Textures::Size(TextureId id) {
    Entry* e = Find(id);
    if (!e) return {};
    return {static_cast<float>(e->pixels->w), static_cast<float>(e->pixels->h)};
}

bool Textures::Valid(TextureId id) {
    return Find(id) != nullptr;
}

uint64_t Textures::Revision(TextureId id) {
    const Entry* e = Find(id);
    return e ? e->revision : 0;
}

TextureId Textures::White() {
    Store& s = S();
    // Made on first use, and again after Reset has set the id to 0.
    if (!Find(s.white)) {
        const uint32_t pixel = 0xFFFFFFFFu;
        s.white = FromPixels(1, 1, &pixel);
    }
    return s.white;
}

TextureId Textures::Glow() {
    Store& s = S();
    if (!Find(s.glow)) {
        constexpr int kSize = 128;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1 across the image: x = 0 gives about -0.996 and
                // x = 127 about 0.996.
                float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                // Corners lie about 1.41 from the centre. Without the clamp, edge would go
                // negative there and its square would light them up again.
                float r = Clamp01(std::sqrt(dx * dx + dy * dy));
                // Smooth falloff with a brighter core: reads as light, not as a flat disc.
                float edge = 1 - r * r;
                // Halfway out, r = 0.5 gives edge = 0.75 and a = 0.5625 * 0.825, about 0.464,
                // which is stored as alpha 118.
                float a = edge * edge * (0.65f + 0.35f * (1 - r));
                // Written as bytes and copied, so the order in memory is R, G, B, A whatever the
                // machine's byte order.
                uint8_t bytes[4] = {255, 255, 255, static_cast<uint8_t>(std::lround(Clamp01(a) * 255))};
                std::memcpy(&pixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)], bytes, 4);
            }
        }
        s.glow = FromPixels(kSize, kSize, pixels.data());
    }
    return s.glow;
}

SDL_Texture* Textures::Resolve(TextureId id, bool greyscale) {
    Entry* e = Find(id);
    if (!e || !S().renderer) return nullptr;
    if (!greyscale) {
        if (!e->texture) e->texture = Upload(e->pixels, e->filter);
        return e->texture;
    }
    if (!e->grey) {
        // Pixels may have made the grey surface already; both share it, and it survives a change
        // of renderer.
        if (!e->greyPixels) e->greyPixels = MakeGrey(e->pixels);
        e->grey = Upload(e->greyPixels, e->filter);
    }
    return e->grey;
}

const SDL_Surface* Textures::Pixels(TextureId id, bool greyscale) {
    Entry* e = Find(id);
    if (!e) return nullptr;
    // The surface stays owned by the table: the pointer ends with Release or Reset, and a grey one
    // also with UpdatePixels.
    if (!greyscale) return e->pixels;
    if (!e->greyPixels) e->greyPixels = MakeGrey(e->pixels);
    return e->greyPixels;
}

void Textures::AttachRenderer(SDL_Renderer* renderer) {
    Store& s = S();
    if (s.renderer == renderer) return;
    // GPU textures belong to one renderer: drop them; they are remade from the pixels on use.
    for (Entry& e : s.entries) DropGpu(e);
    s.renderer = renderer;
}

SDL_Renderer* Textures::AttachedRenderer() {
    return S().renderer;
}

// Ids start from 1 again afterwards, so old ones must not be kept. The renderer stays attached and
// the revision counter runs on.
void Textures::Reset() {
    Store& s = S();
    for (Entry& e : s.entries) Free(e);
    s.entries.clear();
    s.free.clear();
    s.byPath.clear();
    s.white = 0;
    s.glow = 0;
}

size_t Textures::Count() {
    size_t n = 0;
    for (const Entry& e : S().entries) n += e.live ? 1 : 0;
    return n;
}

}  // namespace bx
