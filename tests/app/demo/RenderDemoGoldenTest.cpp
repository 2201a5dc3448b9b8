// Screenshots of small scenes compared with committed references. When the look changes on
// purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./app_tests --gtest_filter='RenderGolden.*'
// and look at the new PNGs in tests/golden/demo/ before committing them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo/DemoScenes.h"
#include "platform/render/RenderFixture.h"
#include "support/GoldenImage.h"

namespace bx::test {
namespace {

class RenderGolden : public RenderFixture {};

TEST_F(RenderGolden, RenderDemoMatchesItsReference) {
    BuildRenderDemo(world());
    Step(30);
    ExpectMatchesGolden(surface(), "demo", "render_demo");
}

TEST_F(RenderGolden, CoreDemoMatchesItsReference) {
    BuildCoreDemoScene(world());
    Step(20);
    ExpectMatchesGolden(surface(), "demo", "core_demo");
}

}  // namespace
}  // namespace bx::test
