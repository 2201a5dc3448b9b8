#pragma once
// The headless test world: a fixed seed, a fixed 1/60 s step, log capture, and a fresh data
// directory (preferences, saves) per test that is removed afterwards; the process's shared state
// is reset around each test (IsolatedTest).
#include <SDL_gamecontroller.h>
#include <SDL_joystick.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "support/IsolatedTest.h"

namespace bx::test {

// A temporary directory that exists for the lifetime of the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class WorldFixture : public IsolatedTest {
protected:
    static constexpr uint64_t kSeed = 12345;

    void SetUp() override;
    void TearDown() override;

    World& world() { return *world_; }
    // Advances whole fixed frames.
    void Step(int frames = 1);
    // Advances at least the given scaled-independent seconds in fixed frames.
    void StepSeconds(float seconds);
    // A key of the shared keyboard held for one frame and let go for the next: one tap.
    void TapKey(SDL_Scancode key);
    // The same with a button of the gamepad whose instance id is pad, on the shared input.
    void TapPadButton(SDL_JoystickID pad, SDL_GameControllerButton button);
    log::Capture& logs() { return *capture_; }
    // The logged errors: how many, and every such line (one a line), for a failure's message.
    size_t Errors() const;
    std::string ErrorLines() const;
    const std::filesystem::path& dataDir() const { return dataDir_->path(); }
    // Builds a new world (same seed) after the test changed settings, e.g. to simulate a restart.
    void RestartWorld();
    // A new world over freshly reset shared state, as a new start of the game finds it (the data
    // directory and what is in it stay).
    void RestartRun();

private:
    std::unique_ptr<TempDir> dataDir_;
    std::unique_ptr<log::Capture> capture_;
    std::unique_ptr<World> world_;
};

}  // namespace bx::test
