// The widgets demo drawn by the real renderer and compared with a committed reference. When the
// look changes on purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./platform_tests --gtest_filter='WidgetsGolden.*'
// and look at tests/golden/ui/widgets_demo.png before committing it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/demo/WidgetsDemo.h"
#include "platform/input/Pointer.h"
#include "platform/render/RenderFixture.h"
#include "platform/text/Text.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

constexpr int kChannelTolerance = 16;         // per channel, 0..255 (font hinting differs a little)
// The share is compared with a strict greater-than: in a 1280 by 720 frame, 2764 differing pixels
// pass and 2765 fail.
constexpr double kMaxDifferentShare = 0.003;  // of all pixels

class WidgetsGolden : public RenderFixture {
protected:
    // Compares the current frame with the stored image, or rewrites that image in update mode. The
    // ASSERT and GTEST_SKIP macros return from this helper only, not from the calling test, so
    // call it as the test's last step.
    void ExpectMatchesReference(const std::string& name) {
        auto golden = std::filesystem::path(BRAWLIX_TEST_DATA) / "golden" / "ui" / (name + ".png");
        // Only the variable's presence counts, so setting it to 0 also rewrites the reference.
        if (std::getenv("BRAWLIX_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_EQ(IMG_SavePNG(surface(), golden.string().c_str()), 0);
            GTEST_SKIP() << "reference rewritten: " << golden;
        }
        SDL_Surface* loaded = IMG_Load(golden.string().c_str());
        ASSERT_NE(loaded, nullptr) << "missing reference " << golden << " (see the top of this file)";
        // Both images need the same pixel format, because the loop below compares them byte by
        // byte at four bytes a pixel.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, surface()->format->format, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(expected->w, surface()->w);
        ASSERT_EQ(expected->h, surface()->h);
        long different = 0;
        for (int y = 0; y < expected->h; ++y) {
            // Rows are found through each surface's own pitch, since SDL may pad rows and the two
            // pitches can differ.
            auto* a = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
            auto* b = static_cast<const uint8_t*>(surface()->pixels) + y * surface()->pitch;
            for (int x = 0; x < expected->w * 4; x += 4) {
                int d = 0;
                // A pixel is judged by its worst channel among the first three bytes; the fourth
                // is ignored. Differences of 10, 17 and 3 give 17, which is over the tolerance and
                // counts the pixel once.
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[x + c] - b[x + c]));
                if (d > kChannelTolerance) ++different;
            }
        }
        SDL_FreeSurface(expected);
        double share = static_cast<double>(different) / (surface()->w * surface()->h);
        if (share > kMaxDifferentShare) {
            auto actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
            IMG_SavePNG(surface(), actual.string().c_str());
            ADD_FAILURE() << name << ": " << different << " pixels differ; this frame: " << actual;
        }
    }
};

TEST_F(WidgetsGolden, WidgetsDemoMatchesItsReference) {
    BuildWidgetsDemo(world());
    // The reference shows the demo after exactly this many steps, so another count may need a new
    // reference.
    Step(60);
    ExpectMatchesReference("widgets_demo");
}

TEST_F(WidgetsGolden, TheDemoListShowsAHundredFightersWithAFewRows) {
    BuildWidgetsDemo(world());
    Step(2);
    auto* list = world().FindComponent<ScrollList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 100);
    EXPECT_LE(list->rowCount(), 10);
    // The dialog panel sits over part of the settings button: a press there stays with it.
    Button* settings = world().Find("Settings")->GetComponent<Button>();
    int clicks = 0;
    settings->onClick.Add([&clicks] { ++clicks; });
    const UiRect& r = settings->rect();
    // This point is 10 units in from the right edge and 6 up from the bottom, inside the button's
    // rect but under the panel.
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Down, {r.x + r.w - 10, r.y + r.h - 6}});
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Up, {r.x + r.w - 10, r.y + r.h - 6}});
    EXPECT_EQ(clicks, 0);
    // The same press near the uncovered top-left corner does click, which shows that the zero
    // above came from the panel and not from a dead button.
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Down, {r.x + 20, r.y + 20}});
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Up, {r.x + 20, r.y + 20}});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace bx::test
