/*
 * Gives each test its own world, log capture and data directory, and the means to drive frames and
 * input. All stepping goes through Step, so a tap is two whole frames. Setup and teardown mirror
 * each other, and their order matters.
 */
#include "support/WorldFixture.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

namespace bx::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    // The error-code overload does not throw on a file system error, as a destructor must not.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void WorldFixture::SetUp() {
    IsolatedTest::SetUp();
    dataDir_ = std::make_unique<TempDir>();
    DataDirectory::Override(dataDir_->path());
    // Only after the override, so the preferences are read from the new, empty directory.
    Preferences::Shared().Reload();
    capture_ = std::make_unique<log::Capture>();
    world_ = std::make_unique<World>(WorldSettings{kSeed});
}

void WorldFixture::TearDown() {
    // The world goes first, while the log capture and data directory it may use still exist.
    world_.reset();
    capture_.reset();
    DataDirectory::Override({});
    dataDir_.reset();
    IsolatedTest::TearDown();  // with no world left holding textures or clips
}

size_t WorldFixture::Errors() const {
    return capture_->Count(" error: ");
}

std::string WorldFixture::ErrorLines() const {
    std::string all;
    for (const std::string& line : capture_->Lines())
        if (line.find(" error: ") != std::string::npos) all += line + "\n";
    return all;
}

void WorldFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step();
}

void WorldFixture::StepSeconds(float seconds) {
    // Rounds up to whole frames. The small subtraction keeps a quotient like 60.000004 from
    // becoming 61 frames.
    Step(static_cast<int>(std::ceil(seconds / Time::kFixedStep - 1e-4f)));
}

void WorldFixture::TapKey(SDL_Scancode key) {
    Input::Shared().keyboard().SetKey(key, true);
    Step();
    Input::Shared().keyboard().SetKey(key, false);
    Step();
}

void WorldFixture::TapPadButton(SDL_JoystickID pad, SDL_GameControllerButton button) {
    Input::Shared().HandleEvent(PadButtonEvent(pad, button, true));
    Step();
    Input::Shared().HandleEvent(PadButtonEvent(pad, button, false));
    Step();
}

void WorldFixture::RestartWorld() {
    world_.reset();
    world_ = std::make_unique<World>(WorldSettings{kSeed});
}

void WorldFixture::RestartRun() {
    // The old world goes before the reset, so it holds nothing shared while that is cleared.
    world_.reset();
    ResetSharedState();
    world_ = std::make_unique<World>(WorldSettings{kSeed});
}

}  // namespace bx::test
