#include "support/IsolatedTest.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/SharedGameState.h"

namespace bx::test {

namespace {

// A test program (and every binary or worker it starts) keeps what it saves (preferences, replays,
// profiles) in a scratch data directory of its own, never the player's, unless BRAWLIX_DATA_DIR
// already names one. Removed at exit by the process that made it (a forked worker leaves it).
class ScratchDataDirectory {
public:
    ScratchDataDirectory() {
        if (const char* set = std::getenv("BRAWLIX_DATA_DIR"); set && *set) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        owner_ = getpid();
        setenv("BRAWLIX_DATA_DIR", path_.c_str(), 1);
    }
    ~ScratchDataDirectory() {
        if (path_.empty() || getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
    pid_t owner_ = 0;
};
const ScratchDataDirectory kScratchDataDirectory;

// The game's language follows the desktop's locale; test programs read the English texts on any
// machine (tests of the mapping set the locale themselves).
struct EnglishMessages {
    EnglishMessages() {
        if (const char* all = std::getenv("LC_ALL"); !all || !*all) setenv("LC_MESSAGES", "C", 1);
    }
};
const EnglishMessages kEnglishMessages;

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
