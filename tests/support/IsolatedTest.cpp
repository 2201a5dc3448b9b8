#include "support/IsolatedTest.h"

#include <SDL.h>

#include "flow/SharedGameState.h"

namespace bx::test {

namespace {

// The program's frame around all its tests.
class TestProgram : public ::testing::Environment {
public:
    // Windows that tests open draw with SDL's software renderer on a plain window surface, as
    // headless frames do: the same pixels on every machine, and no GL driver, which keeps
    // allocations past its unloading at quit that a leak check can neither free nor name.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The shared state shut down as the binary's is (fonts closed, everything freed), so a leak
    // check at exit reports only what was really lost.
    void TearDown() override { brawlix::ShutdownSharedGameState(); }
};

// Linked into every test program that uses the reset (this file comes with it).
[[maybe_unused]] ::testing::Environment* const kTestProgram =
    ::testing::AddGlobalTestEnvironment(new TestProgram);

}  // namespace

void ResetSharedState() {
    brawlix::ResetSharedGameState();
}

}  // namespace bx::test
