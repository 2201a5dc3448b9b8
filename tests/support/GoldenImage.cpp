/*
 * Compares a rendered frame with its reference PNG pixel by pixel. The reference is first brought
 * to the frame's pixel format, then the pixels that are too far off are counted, and only their
 * share of the image decides. A failing frame is saved to look at.
 */
#include "support/GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace bx::test {

void ExpectMatchesGolden(SDL_Surface* frame, const std::string& area, const std::string& name,
                         GoldenTolerance tolerance) {
    ASSERT_NE(frame, nullptr);
    std::filesystem::path golden =
        std::filesystem::path(BRAWLIX_TEST_DATA) / "golden" / area / (name + ".png");
    if (std::getenv("BRAWLIX_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_EQ(IMG_SavePNG(frame, golden.string().c_str()), 0);
        GTEST_SKIP() << "reference rewritten: " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    ASSERT_NE(loaded, nullptr) << "missing reference " << golden << " (BRAWLIX_UPDATE_GOLDEN=1 writes it)";
    // With both in one format, the same byte offset means the same channel in each.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, frame->format->format, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->w, frame->w);
    ASSERT_EQ(expected->h, frame->h);
    long different = 0;
    int worst = 0;
    for (int y = 0; y < expected->h; ++y) {
        // Rows are stepped by each surface's own pitch, which may be more than width * 4.
        auto* a = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
        auto* b = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        // Assumes four bytes a pixel, so the frame must be in a 32-bit format; the fourth byte is
        // not compared.
        for (int x = 0; x < expected->w * 4; x += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[x + c] - b[x + c]));
            worst = std::max(worst, d);
            if (d > tolerance.channel) ++different;
        }
    }
    SDL_FreeSurface(expected);
    double share = static_cast<double>(different) / (static_cast<double>(frame->w) * frame->h);
    // With the default 0.002, a 640x480 frame passes with up to 614 differing pixels.
    if (share > tolerance.differentShare) {
        std::filesystem::path actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
        IMG_SavePNG(frame, actual.string().c_str());
        ADD_FAILURE() << area << "/" << name << ": " << different << " pixels differ (worst " << worst
                      << "); this frame: " << actual;
    }
}

}  // namespace bx::test
