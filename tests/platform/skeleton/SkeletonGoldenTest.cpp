// The skeleton demo drawn headless and compared with its committed reference. When the look
// changes on purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./platform_tests --gtest_filter='SkeletonGolden.*'
// and look at tests/golden/skeleton/skeleton_demo.png before committing it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/demo/SkeletonDemo.h"
#include "platform/render/RenderFixture.h"

namespace bx::test {
namespace {

constexpr int kChannelTolerance = 12;         // per channel, 0..255
constexpr double kMaxDifferentShare = 0.003;  // of all pixels

class SkeletonGolden : public RenderFixture {
protected:
    void ExpectMatches(const std::string& name) {
        std::filesystem::path golden =
            std::filesystem::path(BRAWLIX_TEST_DATA) / "golden" / "skeleton" / (name + ".png");
        if (std::getenv("BRAWLIX_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_EQ(IMG_SavePNG(surface(), golden.string().c_str()), 0);
            GTEST_SKIP() << "reference rewritten: " << golden;
        }
        SDL_Surface* loaded = IMG_Load(golden.string().c_str());
        ASSERT_NE(loaded, nullptr) << "missing reference " << golden << " (see the top of this file)";
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, surface()->format->format, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(expected->w, surface()->w);
        ASSERT_EQ(expected->h, surface()->h);
        long different = 0;
        for (int y = 0; y < expected->h; ++y) {
            auto* a = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
            auto* b = static_cast<const uint8_t*>(surface()->pixels) + y * surface()->pitch;
            for (int x = 0; x < expected->w * 4; x += 4) {
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[x + c] - b[x + c]));
                if (d > kChannelTolerance) ++different;
            }
        }
        SDL_FreeSurface(expected);
        double share = static_cast<double>(different) / (1280.0 * 720.0);
        if (share > kMaxDifferentShare) {
            std::filesystem::path actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
            IMG_SavePNG(surface(), actual.string().c_str());
            ADD_FAILURE() << name << ": " << different << " pixels differ; this frame: " << actual;
        }
    }
};

TEST_F(SkeletonGolden, SkeletonDemoMatchesItsReference) {
    BuildSkeletonDemo(world());
    // Just after the punch lands: walk, strike and afterimage in one frame. Only the last frame
    // needs drawing.
    world().RemoveSystem(&renderer());
    Step(117);
    world().AddSystem(&renderer());
    Step(1);
    ExpectMatches("skeleton_demo");
}

}  // namespace
}  // namespace bx::test
