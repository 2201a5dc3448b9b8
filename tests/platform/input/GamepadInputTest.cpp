/*
 * Feeds hand-made controller events to an Input and checks what its snapshots report. Events only
 * change pending state; Update() turns that into the axes and buttons the getters read, so the
 * tests send events first, update, then look. The cases cover the stick's deadzone, the button
 * mapping, modifier chords, unplugging, rumble without a device, and a keyboard and pad used
 * together.
 */
#include <gtest/gtest.h>

#include "InputEvents.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

// Pads here exist only through their events, as a headless run has no real device.
class GamepadInputTest : public WorldFixture {
protected:
    // An arbitrary instance id that no opened device stands behind. Events of one test must share
    // it to count as the same pad.
    static constexpr SDL_JoystickID kPad = 3;
    // A new Input for each test, so no held button or stick position carries over from the one
    // before.
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
    }
    Input& input() { return *input_; }

private:
    std::unique_ptr<Input> input_;
};

TEST_F(GamepadInputTest, StickAxesPassTheDeadzoneAndRescale) {
    struct Case {
        int16_t x, y;  // raw SDL values; SDL's y grows downwards
        float horizontal, vertical;
    };
    // Deadzone 0.2: 0.6 of travel reads (0.6 - 0.2) / 0.8 = 0.5.
    const Case cases[] = {
        {0, 0, 0, 0},        {3000, 0, 0, 0},                           // 0.09: inside
        {6553, 0, 0, 0},                                                // 0.2: on the edge, still centred
        {19660, 0, 0.5f, 0},                                            // 0.6
        {32767, 0, 1, 0},    {-32768, 0, -1, 0}, {0, -19660, 0, 0.5f},  // pushed up
        {0, 32767, 0, -1},                                              // pulled down
        {4000, 4000, 0, 0},  // 0.17 diagonally: the deadzone is round
    };
    // Both axes are sent every time, since a stick keeps its last value: with only the changed
    // axis sent, the previous case would leak into this one.
    for (const Case& c : cases) {
        input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, c.x));
        input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTY, c.y));
        input().Update();
        // The tolerance covers integer steps: 19660 / 32767 is 0.59999, which rescales to 0.49998
        // and not exactly 0.5.
        EXPECT_NEAR(input().GetAxis("Horizontal"), c.horizontal, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(input().GetAxis("Vertical"), c.vertical, 1e-3f) << c.x << "," << c.y;
    }
}

// The deadzone shortens the vector as a whole instead of each axis alone. (0.6, 0.6) has length
// 0.8485, which becomes 0.6485 / 0.8 = 0.811, about 0.573 on each axis, so the angle stays at 45
// degrees.
TEST_F(GamepadInputTest, DeadzoneKeepsTheStickDirection) {
    Vec2 v = GamepadInput::ApplyDeadzone({0.6f, 0.6f}, 0.2f);
    EXPECT_NEAR(v.x, v.y, 1e-6f);
    EXPECT_NEAR(v.Length(), (0.8485f - 0.2f) / 0.8f, 1e-3f);
}

// Each button goes through three snapshots: pressed, still held, released. Two of the buttons
// share SCREEN_TAB, so the release at the end of a round is also what lets the next one count as a
// new press.
TEST_F(GamepadInputTest, ButtonsAndDpadFeedTheSnapshot) {
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "ATK"},
        {SDL_CONTROLLER_BUTTON_B, "BLOCK"},
        {SDL_CONTROLLER_BUTTON_X, "KI"},
        {SDL_CONTROLLER_BUTTON_Y, "TELEPORT"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "CHARGE"},
        {SDL_CONTROLLER_BUTTON_BACK, "SCREEN_TAB"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "SCREEN_TAB"},
    };
    for (auto [button, name] : buttons) {
        input().HandleEvent(PadButtonEvent(kPad, button, true));
        input().Update();
        EXPECT_TRUE(input().GetButtonDown(name)) << name;
        // No event comes in between: the pad stays held, but the press edge belongs to the first
        // snapshot alone.
        input().Update();
        EXPECT_FALSE(input().GetButtonDown(name)) << name;
        EXPECT_TRUE(input().GetButton(name)) << name;
        input().HandleEvent(PadButtonEvent(kPad, button, false));
        input().Update();
        EXPECT_TRUE(input().GetButtonUp(name)) << name;
    }
    // The d-pad has no deadzone to pass and gives full values; up is +1, the same sign as a stick
    // pushed up.
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    input().Update();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
}

// A modifier held makes the pad's buttons chords read raw: the fighter gets none of them, nor the
// modifier's own tap; the stick still moves, and let go, the buttons count again.
TEST_F(GamepadInputTest, HeldModifierTurnsThePadsButtonsIntoRawChords) {
    // Set before the events, so that BACK already acts as the modifier when it goes down. It is
    // otherwise bound to SCREEN_TAB, which is why its own tap has to be held back.
    input().gamepads().modifier = SDL_CONTROLLER_BUTTON_BACK;
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_BACK, true));
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_A, true));
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input().Update();
    EXPECT_TRUE(input().PadButtonHeld(SDL_CONTROLLER_BUTTON_BACK));
    EXPECT_TRUE(input().PadButtonPressed(SDL_CONTROLLER_BUTTON_A));
    for (std::string_view name : bx::kInputButtonNames) EXPECT_FALSE(input().GetButton(name)) << name;
    // The d-pad is held left and the stick pushed right. Were both counted they would cancel to 0,
    // so a reading of 1 shows that the d-pad is left out while the stick is not.
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1) << "the stick, not the d-pad";
    // Only BACK is let go. A is still down from before and needs no new event to reach ATK in the
    // next snapshot.
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_BACK, false));
    input().Update();
    EXPECT_FALSE(input().GetButtonUp("SCREEN_TAB")) << "the modifier sends no tap of its own";
    EXPECT_TRUE(input().GetButton("ATK")) << "without the modifier A attacks again";
}

// Start opens the pause menu: it feeds no control of the fight, but reads raw for one snapshot.
TEST_F(GamepadInputTest, StartIsNoControlAndReadsRawForOneSnapshot) {
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_START, true));
    input().Update();
    EXPECT_TRUE(input().PadButtonPressed(SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(input().PadButtonHeld(SDL_CONTROLLER_BUTTON_START));
    for (std::string_view name : bx::kInputButtonNames) EXPECT_FALSE(input().GetButton(name)) << name;
    input().Update();
    // The press edge is gone after the second Update() although the button was never released; the
    // held state stays until a release arrives.
    EXPECT_FALSE(input().PadButtonPressed(SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(input().PadButtonHeld(SDL_CONTROLLER_BUTTON_START));
    EXPECT_FALSE(input().PadButtonPressed(SDL_CONTROLLER_BUTTON_MAX))
        << "outside SDL's range reads as not pressed";
}

// No release or centring event comes for B or the stick. The removal alone must clear them, or the
// fighter would go on blocking and running with no pad attached.
TEST_F(GamepadInputTest, UnpluggedPadLetsGoOfWhatItHeld) {
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_B, true));
    input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input().Update();
    ASSERT_TRUE(input().GetButton("BLOCK"));
    // A removal event carries the pad's instance id, the same id its button and axis events carry,
    // so it finds the state to clear.
    input().HandleEvent(PadDeviceEvent(SDL_CONTROLLERDEVICEREMOVED, kPad));
    input().Update();
    EXPECT_FALSE(input().GetButton("BLOCK"));
    // The loss counts as an ordinary release, so code waiting for the button to come up still sees
    // that edge.
    EXPECT_TRUE(input().GetButtonUp("BLOCK"));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
}

TEST_F(GamepadInputTest, PadThatCannotBeOpenedIsLoggedAndIgnored) {
    // For an added device SDL puts a device index here, not an instance id. There is no device 42
    // to open, so the count stays at 0.
    input().HandleEvent(PadDeviceEvent(SDL_CONTROLLERDEVICEADDED, 42));
    EXPECT_TRUE(logs().Contains("gamepad 42 could not be opened"));
    EXPECT_EQ(input().gamepads().connectedCount(), 0);
}

// Having no pad is a normal state: each rumble call answers false, counts nothing as sent and logs
// no error.
TEST_F(GamepadInputTest, RumbleWithoutAGamepadDoesNothing) {
    GamepadInput& pads = input().gamepads();
    EXPECT_FALSE(pads.LightPulse());
    EXPECT_FALSE(pads.Vibrate(0.5f, 0.8f));
    EXPECT_FALSE(pads.Cancel());
    // A pad known only from its events has no device to shake either.
    input().HandleEvent(PadButtonEvent(kPad, SDL_CONTROLLER_BUTTON_A, true));
    // The button event made the pad known to the input, but rumble needs an opened controller
    // behind the id.
    EXPECT_FALSE(pads.Vibrate(1, 1));
    EXPECT_EQ(pads.rumblesSent(), 0u);
    EXPECT_FALSE(logs().Contains("error"));
}

// The sources are summed and then clamped: key 1 plus stick 1 makes 2 and reads 1. With the stick
// at full left the sum is 1 - 1 = 0.
TEST_F(GamepadInputTest, KeyboardAndPadAddUpWithinRange) {
    input().HandleEvent(KeyEvent(SDL_SCANCODE_RIGHT, true));
    input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input().Update();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
    // The right key is still down here, as no release was sent for it.
    input().HandleEvent(PadAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    input().Update();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace bx::test
