// The widgets demo drawn by the real renderer and compared with a committed reference. When the
// look changes on purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./app_tests --gtest_filter='WidgetsGolden.*'
// and look at tests/golden/demo/widgets_demo.png before committing it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo/WidgetsDemo.h"
#include "platform/input/Pointer.h"
#include "platform/render/RenderFixture.h"
#include "platform/text/Text.h"
#include "platform/ui/Widgets.h"
#include "support/GoldenImage.h"

namespace bx::test {
namespace {

class WidgetsGolden : public RenderFixture {};

TEST_F(WidgetsGolden, WidgetsDemoMatchesItsReference) {
    BuildWidgetsDemo(world());
    Step(60);
    // Font hinting differs a little between machines, hence the wider channel tolerance.
    ExpectMatchesGolden(surface(), "demo", "widgets_demo", {16, 0.003});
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
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Down, {r.x + r.w - 10, r.y + r.h - 6}});
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Up, {r.x + r.w - 10, r.y + r.h - 6}});
    EXPECT_EQ(clicks, 0);
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Down, {r.x + 20, r.y + 20}});
    PointerRouter::Shared().Dispatch({-1, PointerPhase::Up, {r.x + 20, r.y + 20}});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace bx::test
