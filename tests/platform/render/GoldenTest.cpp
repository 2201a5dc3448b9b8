// Screenshots of small scenes compared with committed references. When the look changes on
// purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./platform_tests --gtest_filter='RenderGolden.*'
// and look at the new PNGs in tests/golden/render/ before committing them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/demo/DemoScenes.h"
#include "platform/render/RenderFixture.h"

namespace bx::test {
namespace {

// A pixel counts as different only above this, so a channel off by exactly 12 still passes.
constexpr int kChannelTolerance = 12;         // per channel, 0..255
// Of the 921600 pixels in a frame, 1843 may differ; 1844 fail the test.
constexpr double kMaxDifferentShare = 0.002;  // of all pixels

class RenderGolden : public RenderFixture {
protected:
    // Compares the frame with tests/golden/render/<name>.png (or rewrites it).
    void ExpectMatches(const std::string& name) {
        std::filesystem::path golden =
            std::filesystem::path(BRAWLIX_TEST_DATA) / "golden" / "render" / (name + ".png");
        // Being set is enough, whatever the value: even 0 rewrites the reference. The skip returns
        // from here, so nothing is compared in such a run.
        if (std::getenv("BRAWLIX_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_EQ(IMG_SavePNG(surface(), golden.string().c_str()), 0);
            GTEST_SKIP() << "reference rewritten: " << golden;
        }
        SDL_Surface* loaded = IMG_Load(golden.string().c_str());
        ASSERT_NE(loaded, nullptr) << "missing reference " << golden << " (see the top of this file)";
        // Both pictures must share one pixel layout, since the loop below compares raw bytes.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, surface()->format->format, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(expected->w, surface()->w);
        ASSERT_EQ(expected->h, surface()->h);
        long different = 0;
        int worst = 0;
        for (int y = 0; y < expected->h; ++y) {
            auto* a = reinterpret_cast<const uint8_t*>(static_cast<const char*>(expected->pixels) +
                                                       y * expected->pitch);
            auto* b = reinterpret_cast<const uint8_t*>(static_cast<const char*>(surface()->pixels) +
                                                       y * surface()->pitch);
            // x counts bytes, four to a pixel. On a little-endian machine ARGB8888 lies in memory
            // as blue, green, red, alpha, so the first three bytes are the colours and alpha is
            // left out.
            for (int x = 0; x < expected->w * 4; x += 4) {
                int d = 0;
                // The channel that is furthest off decides for the pixel: differences of 3, 14 and
                // 0 give 14, which counts as one different pixel.
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[x + c] - b[x + c]));
                worst = std::max(worst, d);
                if (d > kChannelTolerance) ++different;
            }
        }
        SDL_FreeSurface(expected);
        double share = static_cast<double>(different) / (1280.0 * 720.0);
        if (share > kMaxDifferentShare) {
            // The frame goes to the temp folder, leaving the reference as it was for a side by
            // side look.
            std::filesystem::path actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
            IMG_SavePNG(surface(), actual.string().c_str());
            ADD_FAILURE() << name << ": " << different << " pixels differ (worst " << worst
                          << "); this frame: " << actual;
        }
    }
};

TEST_F(RenderGolden, RenderDemoMatchesItsReference) {
    BuildRenderDemo(world());
    Step(30);
    ExpectMatches("render_demo");
}

TEST_F(RenderGolden, CoreDemoMatchesItsReference) {
    BuildCoreDemoScene(world());
    Step(20);
    ExpectMatches("core_demo");
}

}  // namespace
}  // namespace bx::test
