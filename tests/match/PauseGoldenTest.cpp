// The pause menu over a fight, compared with its committed reference. When the look changes on
// purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='PauseGolden.*'
// and look at tests/golden/match/pause_menu.png before committing it.
#include <SDL_scancode.h>

#include "match/PauseFixture.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

class PauseGolden : public SandboxGolden {};

TEST_F(PauseGolden, ThePauseMenuOverAFightMatchesItsReference) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
    MakePausableMatch(world(), &sandbox);
    Step(20);
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_ESCAPE, true);
    Step();
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_ESCAPE, false);
    ASSERT_NE(PauseMenuOpener::OpenMenu(), nullptr);
    Step(10);
    bx::test::ExpectMatchesGolden(surface(), "match", "pause_menu", {16, 0.01});
}

}  // namespace
}  // namespace match_test
