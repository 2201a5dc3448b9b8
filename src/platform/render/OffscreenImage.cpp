/*
 * Draws a DrawList into memory with SDL's software renderer, averages the result down to an RGBA
 * image, and writes and reads such images as PNG files. The constructor builds a surface of whole
 * canvases, an SDL renderer on it and a Renderer on top of that. Render draws into this surface
 * and then reads its pixels directly, using only the top-left part that the picture covers. When
 * construction fails it only logs, so callers learn of trouble from the result of Render.
 */
#include "platform/render/OffscreenImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/text/Text.h"

namespace bx {
namespace {

auto& Log() {
    static auto& log = log::Get("engine");
    return log;
}

// Rounds up, for positive numbers: 1280 / 1280 gives 1, while 1281 / 1280 gives 2.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

OffscreenImage::OffscreenImage(int width, int height, int supersample)
    : width_(width), height_(height), supersample_(supersample) {
    // Comes before the sizes are multiplied, so the products below work on bounded numbers.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || supersample < 1 ||
        supersample > kMaxSupersample) {
        Log().error("offscreen image {}x{} at {}x supersampling: sizes out of range (1..{}, 1..{})", width,
                    height, supersample, kMaxSide, kMaxSupersample);
        return;
    }
    // The renderer draws a 1280x720 canvas; a bigger picture gets a surface of several canvases
    // in each direction, which SDL scales the canvas onto.
    const int rawWidth = width * supersample, rawHeight = height * supersample;
    // 800x600 at 2x needs 1600x1200 raw pixels, so the scale is 2 and the surface 2560x1440. The
    // canvas_ area is then 800x600 canvas units, the part of the canvas the picture shows.
    surfaceScale_ = std::max({1, CeilDiv(rawWidth, static_cast<int>(kCanvasWidth)),
                              CeilDiv(rawHeight, static_cast<int>(kCanvasHeight))});
    canvas_ = {static_cast<float>(rawWidth) / static_cast<float>(surfaceScale_),
               static_cast<float>(rawHeight) / static_cast<float>(surfaceScale_)};
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth) * surfaceScale_,
                                              static_cast<int>(kCanvasHeight) * surfaceScale_, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // A missing surface and a missing renderer both end in the error branch below.
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {
        Log().error("offscreen image {}x{}: no surface to draw on: {}", width, height, SDL_GetError());
        return;
    }
    // Drawing code keeps using 1280x720 units; at scale 2 SDL spreads each unit over 2x2 surface
    // pixels.
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdl_);
    // At one canvas the renderer's own rasteriser draws straight into the surface (its fast path).
    if (surfaceScale_ == 1) renderer_->SetSoftwareTarget(surface_);
}

OffscreenImage::~OffscreenImage() {
    // Reverse order of creation: the Renderer uses the SDL renderer, which in turn draws into the
    // surface.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenImage::Render(DrawList& list, Color clear, RgbaImage& out) {
    if (!ok()) {
        Log().error("offscreen image {}x{}: nothing to draw on", width_, height_);
        return false;
    }
    // Text rasterises for the surface's real pixels, and goes back to the window's scale after.
    const float textScale = Fonts::RasterScale();
    Fonts::SetRasterScale(static_cast<float>(surfaceScale_));
    // This reorders the caller's own list, which stays sorted after the call.
    list.Sort();
    renderer_->Clear(clear);
    renderer_->Draw(list, nullptr);
    // SDL may hold draw calls back in a batch; without the flush, the pixel loop below could read
    // the surface before they reach it.
    SDL_RenderFlush(sdl_);
    Fonts::SetRasterScale(textScale);

    // Each output pixel is the mean of its supersample x supersample block.
    out.width = width_;
    out.height = height_;
    out.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    const int s = supersample_, count = s * s;
    const auto* base = static_cast<const uint8_t*>(surface_->pixels);
    const SDL_PixelFormat* format = surface_->format;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int sy = 0; sy < s; ++sy) {
                // Rows are found through the pitch, as the surface is usually wider than the
                // picture and its rows may be padded.
                const auto* row = reinterpret_cast<const uint32_t*>(base + (y * s + sy) * surface_->pitch);
                for (int sx = 0; sx < s; ++sx) {
                    Uint8 pr, pg, pb;
                    SDL_GetRGB(row[x * s + sx], format, &pr, &pg, &pb);
                    r += pr, g += pg, b += pb;
                }
            }
            uint8_t* p = out.pixels.data() + (static_cast<size_t>(y) * width_ + x) * 4;
            // Adding half the count rounds to nearest: at 2x a sum of 510 gives 512 / 4 = 128,
            // where plain division would give 127.
            p[0] = static_cast<uint8_t>((r + count / 2) / count);
            p[1] = static_cast<uint8_t>((g + count / 2) / count);
            p[2] = static_cast<uint8_t>((b + count / 2) / count);
            // The result is opaque, whatever alpha the clear colour had.
            p[3] = 255;
        }
    }
    return true;
}

bool WritePng(const RgbaImage& image, const std::string& path) {
    // SDL gets only a pointer and the dimensions, so a buffer shorter than they claim would be
    // read past its end.
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log().error("{}: cannot write a PNG of {}x{} from {} bytes", path, image.width, image.height,
                    image.pixels.size());
        return false;
    }
    // The surface borrows the image's pixels without copying them. Saving only reads them, and
    // freeing the surface leaves them with the image.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log().error("{}: the PNG could not be written: {}", path, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

bool ReadPng(const std::string& path, RgbaImage& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // RGBA32 means the bytes lie in R, G, B, A order on any machine, as WritePng also assumes. The
    // conversion makes a new surface, so the loaded one can be freed straight away.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        Log().error("{}: not a readable image: {}", path, SDL_GetError());
        return false;
    }
    // The output is first touched here, so a failed read leaves it as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Copies row by row because the surface may pad its rows, while the output is packed at 4
        // bytes per pixel.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out.pixels.data() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace bx
