// The skeleton demo drawn headless and compared with its committed reference. When the look
// changes on purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./app_tests --gtest_filter='SkeletonGolden.*'
// and look at tests/golden/demo/skeleton_demo.png before committing it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo/SkeletonDemo.h"
#include "platform/render/RenderFixture.h"
#include "support/GoldenImage.h"

namespace bx::test {
namespace {

class SkeletonGolden : public RenderFixture {};

TEST_F(SkeletonGolden, SkeletonDemoMatchesItsReference) {
    BuildSkeletonDemo(world());
    // Just after the punch lands: walk, strike and afterimage in one frame. Only the last frame
    // needs drawing.
    world().RemoveSystem(&renderer());
    Step(117);
    world().AddSystem(&renderer());
    Step(1);
    ExpectMatchesGolden(surface(), "demo", "skeleton_demo", {12, 0.003});
}

}  // namespace
}  // namespace bx::test
