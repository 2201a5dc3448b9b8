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

// Draws the same shapes into a 1280 x 720 surface more than once and compares the resulting
// buffers byte for byte. One test switches the vector rows on and off between two drawings; the
// other compares a drawing cut by a scissor with the uncut drawing and with the bare background.
// Each drawing begins by refilling the target with seeded noise, so both sides blend over
// identical pixels and nothing is left over from the drawing before. Every result is copied out
// before the next one, because they share one target surface.
struct Surfaces {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 67, 23, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FreeSurface accepts null, so this also works when a surface could not be created and the
    // test's ASSERT_TRUE returned early.
    ~Surfaces() {
        SDL_FreeSurface(target);
        SDL_FreeSurface(image);
    }
};

// The same seed gives the same bytes on each call, which the comparisons rely on. Filling pitch
// times height covers row padding too, so whole buffers can be compared. The second loop then sets
// the fourth byte of every fifth pixel: i = 3 gives 255, i = 23 gives 0, i = 43 gives 255, and so
// on.
void Noise(SDL_Surface* s, uint32_t seed) {
    std::mt19937 random(seed);
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<uint8_t>(random());
    // Clear and opaque texels, which the one-pixel path treats on their own.
    for (int i = 3; i < s->pitch * s->h; i += 4 * 5) bytes[i] = (i / 20) % 2 ? 0 : 255;
}

class SoftwareRasterTest : public ::testing::Test {
protected:
    // The switch is static and outlives a test, so it is put back here even if the test stopped
    // after turning it off.
    void TearDown() override { SoftwareRaster::SetVectorRows(true); }
};

TEST_F(SoftwareRasterTest, RowsFourPixelsAtATimeGiveTheBytesOfOnePixelAtATime) {
    // Without vector rows there is no second path to compare, so a pass would prove nothing.
    if (!SoftwareRaster::vectorRows()) GTEST_SKIP() << "no vector rows on this CPU";
    struct Case {
        const char* what;
        BlendMode blend;
        RasterColor color;
        float scale;  // drawn size over the image's: 1 is its own size, 0.5 shrunk (nearest texels)
    };
    // Both blend modes appear plain and with tint and fade together. The shrunk cases also give
    // part-pixel sizes: 0.5 makes the image 33.5 x 11.5 and 0.4 makes it 26.8 x 9.2.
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
        // Blending reads what is already in the target, so both paths must start from the same
        // noise.
        Noise(s.target, 11);
        SoftwareRaster::SetVectorRows(vector);
        SoftwareRaster raster;
        raster.SetTarget(s.target);
        // 67 is 16 groups of four and 3 more, so a row at full size cannot be made of whole groups
        // alone.
        const float w = 67 * c.scale, h = 23 * c.scale;
        for (int k = 0; k < 5; ++k) {  // at whole and part pixels, so rows start and end anywhere
            // Gives 13, 114.3, 215.6, 316.9 and 418.2. The steps are wider than the image, so the
            // quads do not overlap.
            const float x = 13.0f + 101.0f * static_cast<float>(k) + 0.3f * static_cast<float>(k);
            raster.BlitQuad(s.image, x, 40, x + w, 40 + h, 0, 0, 1, 1, c.color, c.blend);
            raster.BlitQuad(s.image, x, 90, x + w, 90 + h, 1, 0, 0, 1, c.color, c.blend);  // mirrored
        }
        raster.FillRect(3.5f, 200, 1001, 260, c.color, c.blend, false);
        return std::vector<uint8_t>(static_cast<uint8_t*>(s.target->pixels),
                                    static_cast<uint8_t*>(s.target->pixels) + bytes);
    };
    for (const Case& c : cases) {
        // The two calls may run in either order, since each one resets the noise and the switch
        // itself. EXPECT lets the remaining cases run after a mismatch.
        EXPECT_TRUE(draw(true, c) == draw(false, c)) << c.what;
    }
}

// Three buffers are compared: the drawing without a scissor, the same drawing with one, and the
// noise alone. Inside the scissor a pixel must match the first, outside it the last.
TEST_F(SoftwareRasterTest, AScissorWritesOnlyInsideItAndThereThePixelsOfTheWholeDrawing) {
    Surfaces s;
    ASSERT_TRUE(s.target && s.image);
    Noise(s.image, 5);
    SDL_Surface* glow = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(glow, nullptr);
    Noise(glow, 9);
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 1003, 31, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(wide, nullptr);
    Noise(wide, 13);
    const size_t bytes = static_cast<size_t>(s.target->pitch) * static_cast<size_t>(s.target->h);
    // Every kind of shape, each cut by the scissor's edges at odd places.
    auto draw = [&](const RasterClip* scissor, const ClipRect& clip) {
        Noise(s.target, 3);
        SoftwareRaster raster;
        raster.SetTarget(s.target);
        // Null stands for the uncut drawing. The clip below is set for both drawings, so the
        // scissor is their only difference.
        raster.SetScissor(scissor);
        raster.SetClip(clip);
        const RasterColor tint{220, 140, 60, 190};
        for (float scale : {0.37f, 0.8f, 1.0f, 2.6f}) {  // nearest, smooth, own size, enlarged
            const float x = 90 * scale;
            raster.BlitQuad(s.image, x, 60 * scale, x + 67 * scale, 60 * scale + 23 * scale, 0, 0, 1, 1, tint,
                            BlendMode::Alpha);
            raster.BlitQuad(s.image, x, 200, x + 67 * scale, 200 + 23 * scale, 1, 0, 0, 1, tint,
                            BlendMode::Additive);
            raster.BlitQuad(glow, x + 300, 40, x + 300 + 64 * scale, 40 + 64 * scale, 0, 0, 1, 1, tint,
                            BlendMode::Additive, true, true);
        }
        // Long rows, so a start worked out afresh at the scissor would drift from the sums.
        raster.BlitQuad(wide, 10.3f, 300.2f, 407.9f, 330.6f, 0, 0, 1, 1, tint, BlendMode::Alpha);
        // Stretched about 1.19 times, from 1003 to 1197.6 pixels, where the row above shrinks the
        // same image to 397.6.
        raster.BlitQuad(wide, 10.3f, 310.2f, 1207.9f, 335.6f, 0, 0, 1, 1, tint, BlendMode::Alpha);
        raster.BlitGlow(glow, 20.3f, 250.6f, 310.2f, 420.9f, tint);
        raster.BlitGlow(glow, 150.5f, 300.5f, 162.5f, 312.5f, tint);
        raster.FillGradientRect(5.5f, 5.5f, 500.5f, 300.2f, {10, 20, 30, 120}, {250, 200, 100, 200},
                                BlendMode::Alpha, false);
        // The long edge from a to b crosses the scissor's corner, entering near (148, 341) and
        // leaving near (283, 251).
        const float a[2] = {12.2f, 430.7f}, b[2] = {480.9f, 120.1f}, c[2] = {260.4f, 470.3f};
        raster.FillTriangle(a, b, c, tint, BlendMode::Alpha, false);
        raster.FillRect(100.5f, 100.5f, 400.5f, 110.5f, tint, BlendMode::Additive, false);
        return std::vector<uint8_t>(static_cast<uint8_t*>(s.target->pixels),
                                    static_cast<uint8_t*>(s.target->pixels) + bytes);
    };
    // The upper bounds are exclusive, as the test for inside below shows: 152 columns by 264 rows.
    const RasterClip scissor{131, 77, 283, 341};
    for (const ClipRect clip : {ClipRect{}, ClipRect{40.5f, 30.5f, 300, 250}}) {
        const std::vector<uint8_t> whole = draw(nullptr, clip);
        const std::vector<uint8_t> cut = draw(&scissor, clip);
        // Uses the seed that draw uses, so these are the pixels as they were before any shape. It
        // overwrites the target, which is fine as both drawings are already copied.
        const std::vector<uint8_t> none = [&] {
            Noise(s.target, 3);
            return std::vector<uint8_t>(static_cast<uint8_t*>(s.target->pixels),
                                        static_cast<uint8_t*>(s.target->pixels) + bytes);
        }();
        int wrong = 0;
        for (int y = 0; y < s.target->h; ++y) {
            for (int x = 0; x < s.target->w; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(s.target->pitch) +
                                  static_cast<size_t>(x) * 4;
                const bool inside = x >= scissor.x0 && x < scissor.x1 && y >= scissor.y0 && y < scissor.y1;
                // Mismatches are counted and checked once, so a broken scissor gives one failure
                // and not up to 921,600.
                wrong += std::memcmp(&cut[at], inside ? &whole[at] : &none[at], 4) != 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "clip " << clip.w;
    }
    SDL_FreeSurface(glow);
    SDL_FreeSurface(wide);
}

}  // namespace
}  // namespace bx::test
