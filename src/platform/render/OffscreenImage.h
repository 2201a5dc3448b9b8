#pragma once
// Draws a list of shapes into a picture of any size, away from any window: portraits, icons and
// cards made by tools. The picture is drawn `supersample` times larger in each direction and
// averaged down, so its edges come out smooth; the same list gives the same pixels every run.
//
//   bx::OffscreenImage image(128, 128, 4);
//   bx::DrawList list;  // screen space, inside [0, canvasSize().x] x [0, canvasSize().y]
//   list.AddCircle({bx::DrawSpace::Screen}, image.canvasSize() * 0.5f, 40, bx::Color::White());
//   bx::RgbaImage pixels;
//   if (image.Render(list, bx::Color::Black(), pixels)) bx::WritePng(pixels, "disc.png");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace bx {

class Renderer;

// Straight (not premultiplied) RGBA bytes, top row first.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

class OffscreenImage {
public:
    static constexpr int kMaxSide = 4096;  // pixels of the picture, before supersampling
    static constexpr int kMaxSupersample = 8;

    // width x height pixels (1..kMaxSide), drawn at supersample (1..kMaxSupersample) times that.
    OffscreenImage(int width, int height, int supersample);
    ~OffscreenImage();
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;

    // False (logged) when the sizes are out of range or no surface could be made.
    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The canvas units the picture covers: screen-space commands inside [0, x] x [0, y] land in
    // it (y down). Text rasterises at the scale that keeps it sharp there.
    Vec2 canvasSize() const { return canvas_; }

    // Sorts and draws the list over a clear colour, then averages the supersampled pixels into out.
    // False (logged) when the image is not ok.
    bool Render(DrawList& list, Color clear, RgbaImage& out);

private:
    int width_ = 0, height_ = 0, supersample_ = 1;
    int surfaceScale_ = 1;  // the surface is this many 1280x720 canvases in each direction
    Vec2 canvas_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Writes a PNG; false (logged with the path and SDL's reason) when it cannot.
bool WritePng(const RgbaImage& image, const std::string& path);
// Reads a PNG into straight RGBA; false (logged) when it is missing or not an image.
bool ReadPng(const std::string& path, RgbaImage& out);

}  // namespace bx
