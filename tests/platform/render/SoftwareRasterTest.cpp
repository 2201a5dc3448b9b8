// The rasteriser's rows blended four pixels at a time give the bytes of the one-pixel path.
#include "platform/render/SoftwareRaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bx::test {
namespace {

struct Surfaces {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 67, 23, 32, SDL_PIXELFORMAT_RGBA32);
    ~Surfaces() {
        SDL_FreeSurface(target);
        SDL_FreeSurface(image);
    }
};

void Noise(SDL_Surface* s, uint32_t seed) {
    std::mt19937 random(seed);
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<uint8_t>(random());
    // Clear and opaque texels, which the one-pixel path treats on their own.
    for (int i = 3; i < s->pitch * s->h; i += 4 * 5) bytes[i] = (i / 20) % 2 ? 0 : 255;
}

class SoftwareRasterTest : public ::testing::Test {
protected:
    void TearDown() override { SoftwareRaster::SetVectorRows(true); }
};

TEST_F(SoftwareRasterTest, RowsFourPixelsAtATimeGiveTheBytesOfOnePixelAtATime) {
    if (!SoftwareRaster::vectorRows()) GTEST_SKIP() << "no vector rows on this CPU";
    struct Case {
        const char* what;
        BlendMode blend;
        RasterColor color;
        float scale;  // drawn size over the image's: 1 is its own size, 0.5 shrunk (nearest texels)
    };
    const Case cases[] = {
        {"image as it is", BlendMode::Alpha, {255, 255, 255, 255}, 1},
        {"tinted", BlendMode::Alpha, {200, 90, 30, 255}, 1},
        {"faded", BlendMode::Alpha, {255, 255, 255, 77}, 1},
        {"tinted and faded, shrunk", BlendMode::Alpha, {10, 250, 128, 140}, 0.5f},
        {"added as light", BlendMode::Additive, {255, 255, 255, 255}, 1},
        {"added, tinted and faded, shrunk", BlendMode::Additive, {180, 60, 255, 100}, 0.4f},
    };
    Surfaces s;
    ASSERT_TRUE(s.target && s.image);
    Noise(s.image, 7);
    const size_t bytes = static_cast<size_t>(s.target->pitch) * static_cast<size_t>(s.target->h);
    auto draw = [&](bool vector, const Case& c) {
        Noise(s.target, 11);
        for (int i = 0; i < s.target->w * s.target->h; ++i)
            static_cast<uint32_t*>(s.target->pixels)[i] |= 0xFF000000u;  // a frame is opaque
        SoftwareRaster::SetVectorRows(vector);
        SoftwareRaster raster;
        raster.SetTarget(s.target);
        const float w = 67 * c.scale, h = 23 * c.scale;
        for (int k = 0; k < 5; ++k) {  // at whole and part pixels, so rows start and end anywhere
            const float x = 13.0f + 101.0f * static_cast<float>(k) + 0.3f * static_cast<float>(k);
            raster.BlitQuad(s.image, x, 40, x + w, 40 + h, 0, 0, 1, 1, c.color, c.blend);
            raster.BlitQuad(s.image, x, 90, x + w, 90 + h, 1, 0, 0, 1, c.color, c.blend);  // mirrored
        }
        raster.FillRect(3.5f, 200, 1001, 260, c.color, c.blend, false);
        return std::vector<uint8_t>(static_cast<uint8_t*>(s.target->pixels),
                                    static_cast<uint8_t*>(s.target->pixels) + bytes);
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(draw(true, c) == draw(false, c)) << c.what;
    }
}

}  // namespace
}  // namespace bx::test
