// A pad plugged in and out while running, through SDL's virtual joystick: the same events a real
// pad sends, with no device needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class GamepadHotPlugTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
        if (!input_->gamepads().Start()) GTEST_SKIP() << "no game controller subsystem here";
        Deliver();  // whatever SDL had queued before the test
    }
    void TearDown() override {
        input_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        WorldFixture::TearDown();
    }
    // Hands SDL's queued events to the input, as the window loop does.
    int Deliver() {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        int n = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) n += input_->HandleEvent(e) ? 1 : 0;
        return n;
    }
    Input& input() { return *input_; }

private:
    std::unique_ptr<Input> input_;
};

TEST_F(GamepadHotPlugTest, PadPluggedInDrivesTheSnapshotAndUnpluggingLetsGo) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "virtual joysticks unavailable: " << SDL_GetError();
    Deliver();
    ASSERT_EQ(input().gamepads().connectedCount(), 1);
    EXPECT_TRUE(logs().Contains("gamepad connected"));

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Deliver();
    input().Update();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
    EXPECT_TRUE(input().GetButtonDown("ATK"));

    // A virtual pad has no motor: rumble asks, is refused, and nothing else happens.
    EXPECT_FALSE(input().gamepads().LightPulse());

    SDL_JoystickDetachVirtual(device);
    Deliver();
    input().Update();
    EXPECT_EQ(input().gamepads().connectedCount(), 0);
    EXPECT_FALSE(input().GetButton("ATK"));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace bx::test
