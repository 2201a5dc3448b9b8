// Two players on one machine: who gets which device, and two controls snapshots that never read
// each other's keys or pads.
#include <gtest/gtest.h>

#include <vector>

#include "InputEvents.h"
#include "platform/input/DeviceAssignment.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

// Stands for "no pad" in the expected devices below.
constexpr SDL_JoystickID kNone = GamepadInput::kNoPad;

struct AssignCase {
    const char* name;
    std::vector<SDL_JoystickID> pads;
    // The braces in the tables read: has the keyboard, which half of it, which pad. A player
    // without the keyboard is still expected to carry KeyboardHalf::Whole, because the whole value
    // is compared.
    PlayerDevices first, second;
};

// Pads are dealt in the order of the list, not by id: {7, 3} gives 7 to the first player and 3 to
// the second. With a single pad it is the second player who gets it, and the first keeps the
// keyboard.
TEST(DeviceAssignmentTest, EachPadCountGivesEachPlayerTheirOwnDevices) {
    const AssignCase cases[] = {
        {"no pad: the keyboard in halves",
         {},
         {true, KeyboardHalf::Left, kNone},
         {true, KeyboardHalf::Right, kNone}},
        {"one pad: keyboard and pad",
         {7},
         {true, KeyboardHalf::Whole, kNone},
         {false, KeyboardHalf::Whole, 7}},
        {"two pads: one each", {7, 3}, {false, KeyboardHalf::Whole, 7}, {false, KeyboardHalf::Whole, 3}},
        {"a third pad belongs to nobody",
         {4, 5, 6},
         {false, KeyboardHalf::Whole, 4},
         {false, KeyboardHalf::Whole, 5}},
    };
    for (const AssignCase& c : cases) {
        const TwoPlayerDevices got = AssignDevices(c.pads);
        EXPECT_EQ(got[0], c.first) << c.name;
        EXPECT_EQ(got[1], c.second) << c.name;
    }
}

TEST(DeviceAssignmentTest, APadPluggedOrUnpluggedMidMatchMovesOnlyItsPlayer) {
    const SDL_JoystickID one[] = {7}, two[] = {7, 3};
    // The three starting points: the keyboard in halves, the keyboard against pad 7, and pad 7
    // against pad 3. They are const, and each case works out a new assignment from one of them.
    const TwoPlayerDevices split = AssignDevices({}), keyboardAndPad = AssignDevices(one),
                           pads = AssignDevices(two);
    struct Case {
        const char* name;
        TwoPlayerDevices got;
        PlayerDevices first, second;
    };
    // A player who loses a pad falls back to the keyboard. Dropping 3 from {7, 3} leaves the other
    // player on pad 7, so the whole keyboard is free; dropping 7 from keyboard and pad leaves two
    // keyboard players, who get a half each. Handing pad 3 to the first player takes it from the
    // second, who gets the whole keyboard, and pad 7 is then held by nobody. Sides are 0 and 1, so
    // side 2 changes nothing.
    const Case cases[] = {
        {"second player's pad unplugged: the keyboard in halves",
         DropPad(keyboardAndPad, 7),
         {true, KeyboardHalf::Left, kNone},
         {true, KeyboardHalf::Right, kNone}},
        {"one of two pads unplugged: its player takes the whole keyboard",
         DropPad(pads, 3),
         {false, KeyboardHalf::Whole, 7},
         {true, KeyboardHalf::Whole, kNone}},
        {"a pad nobody had: nothing moves", DropPad(pads, 9), pads[0], pads[1]},
        {"plugged in for the second player: the first gets the whole keyboard",
         GivePad(split, 1, 5),
         {true, KeyboardHalf::Whole, kNone},
         {false, KeyboardHalf::Whole, 5}},
        {"plugged in for the first player",
         GivePad(split, 0, 5),
         {false, KeyboardHalf::Whole, 5},
         {true, KeyboardHalf::Whole, kNone}},
        {"a pad handed from one player to the other",
         GivePad(pads, 0, 3),
         {false, KeyboardHalf::Whole, 3},
         {true, KeyboardHalf::Whole, kNone}},
        {"no such side: nothing moves", GivePad(split, 2, 5), split[0], split[1]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got[0], c.first) << c.name;
        EXPECT_EQ(c.got[1], c.second) << c.name;
    }
}

// One Input receives the raw events and passes them to two followers, one for each player. Tests
// send to the shared one and read the followers.
class TwoPlayerInputTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        p1_ = std::make_unique<Input>(&prefs(), KeyboardHalf::Left);
        p2_ = std::make_unique<Input>(&prefs(), KeyboardHalf::Right);
        shared_.AddFollower(p1_.get());
        shared_.AddFollower(p2_.get());
    }
    void TearDown() override {
        // Followers are registered by plain pointer, and p1_ and p2_ are destroyed before shared_
        // because members go in reverse order. Taking them out here keeps shared_ from holding
        // pointers to dead objects.
        shared_.RemoveFollower(p1_.get());
        shared_.RemoveFollower(p2_.get());
        WorldFixture::TearDown();
    }
    Preferences& prefs() { return Preferences::Shared(); }
    void Send(const SDL_Event& e) { shared_.HandleEvent(e); }
    // Only the players' snapshots are updated, since the tests never read axes or buttons from
    // shared_.
    void Step() {
        p1_->Update();
        p2_->Update();
    }
    Input shared_;
    std::unique_ptr<Input> p1_, p2_;
};

TEST_F(TwoPlayerInputTest, KeyboardHalvesNeverReadEachOthersKeys) {
    // Built without preferences, so these two hold the default layouts.
    KeyboardInput left(KeyboardHalf::Left), right(KeyboardHalf::Right);
    // Starts at the first real key. SDL_SCANCODE_UNKNOWN lies below it and marks an empty slot,
    // which both halves may have.
    for (int k = SDL_SCANCODE_A; k < SDL_NUM_SCANCODES; ++k) {
        const auto key = static_cast<SDL_Scancode>(k);
        EXPECT_FALSE(left.Uses(key) && right.Uses(key)) << SDL_GetScancodeName(key);
    }

    // Every key of each half drives only its own player.
    for (KeyboardHalf half : {KeyboardHalf::Left, KeyboardHalf::Right}) {
        const KeyboardInput& layout = half == KeyboardHalf::Left ? left : right;
        for (size_t a = 0; a < kKeyActionCount; ++a) {
            for (size_t slot = 0; slot < kKeysPerAction; ++slot) {
                const SDL_Scancode key = layout.Key(static_cast<KeyAction>(a), slot);
                // An action need not fill all its slots.
                if (key == SDL_SCANCODE_UNKNOWN) continue;
                Send(KeyEvent(key, true));
                Step();
                Input& own = half == KeyboardHalf::Left ? *p1_ : *p2_;
                Input& other = half == KeyboardHalf::Left ? *p2_ : *p1_;
                // An action shows up either as a direction or as a button, so either one counts as
                // a reaction of the key's own player.
                const bool ownMoved =
                    own.Axis(InputAxis::Horizontal) != 0 || own.Axis(InputAxis::Vertical) != 0;
                bool ownButton = false, otherAny = other.Axis(InputAxis::Horizontal) != 0 ||
                                                   other.Axis(InputAxis::Vertical) != 0;
                // Goes through every button instead of the one expected, so that a key leaking
                // into any button of the other player is noticed.
                for (size_t b = 0; b < kInputButtonCount; ++b) {
                    ownButton = ownButton || own.Held(static_cast<InputButton>(b));
                    otherAny = otherAny || other.Held(static_cast<InputButton>(b));
                }
                EXPECT_TRUE(ownMoved || ownButton) << SDL_GetScancodeName(key);
                EXPECT_FALSE(otherAny) << SDL_GetScancodeName(key);
                // Released and stepped before the next key; otherwise a key still held could make
                // the next one look as if it worked.
                Send(KeyEvent(key, false));
                Step();
            }
        }
    }
}

TEST_F(TwoPlayerInputTest, EachHalfKeepsItsOwnStoredLayout) {
    // Only the left half is changed and saved. New Inputs on the same preferences then show that
    // each layout is stored apart: left has E, right keeps KP_1 and the whole keyboard keeps J.
    p1_->keyboard().Bind(KeyAction::ATK, 0, SDL_SCANCODE_E);
    ASSERT_TRUE(p1_->keyboard().SaveLayout(prefs()));
    Input reloadedLeft(&prefs(), KeyboardHalf::Left), reloadedRight(&prefs(), KeyboardHalf::Right),
        whole(&prefs());
    EXPECT_EQ(reloadedLeft.keyboard().Key(KeyAction::ATK, 0), SDL_SCANCODE_E);
    EXPECT_EQ(reloadedRight.keyboard().Key(KeyAction::ATK, 0), SDL_SCANCODE_KP_1);
    EXPECT_EQ(whole.keyboard().Key(KeyAction::ATK, 0), SDL_SCANCODE_J);
}

TEST_F(TwoPlayerInputTest, APadFeedsOnlyThePlayerItBelongsTo) {
    const SDL_JoystickID pads[] = {11, 12};
    // Both pads become known through their events, oldest first.
    Send(PadButtonEvent(11, SDL_CONTROLLER_BUTTON_Y, false));
    // These are release events, so the pads get known without any button being held at the start.
    Send(PadButtonEvent(12, SDL_CONTROLLER_BUTTON_Y, false));
    const TwoPlayerDevices devices = AssignDevices(pads);
    ApplyDevices(devices[0], *p1_, &prefs());
    ApplyDevices(devices[1], *p2_, &prefs());

    // Pad 12 went to the second player, so its A button must show up as ATK there and nowhere
    // else.
    Send(PadButtonEvent(12, SDL_CONTROLLER_BUTTON_A, true));
    Send(KeyEvent(SDL_SCANCODE_F, true));  // the keyboard belongs to nobody now
    Step();
    EXPECT_FALSE(p1_->Held(InputButton::ATK));
    EXPECT_TRUE(p2_->Held(InputButton::ATK));
    // Asks for the raw pad button as well, below the mapping to game buttons: the first player
    // must not read pad 12 there either.
    EXPECT_FALSE(p1_->PadButtonHeld(SDL_CONTROLLER_BUTTON_A));

    int n = 0;
    // Lists all connected pads, not just the player's own, and writes their number to n.
    const auto ids = p1_->gamepads().PadIds(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[0], 11);
    EXPECT_EQ(ids[1], 12);
}

TEST_F(TwoPlayerInputTest, OnePadLeavesTheWholeKeyboardToTheFirstPlayer) {
    const SDL_JoystickID pads[] = {5};
    const TwoPlayerDevices devices = AssignDevices(pads);
    // This Input was built for the left half. Applying the devices moves it to the whole keyboard,
    // whose layout has ATK on J.
    ApplyDevices(devices[0], *p1_, &prefs());
    ApplyDevices(devices[1], *p2_, &prefs());
    Send(KeyEvent(SDL_SCANCODE_J, true));  // attack in the one-player layout
    Send(PadButtonEvent(5, SDL_CONTROLLER_BUTTON_X, true));
    Step();
    EXPECT_TRUE(p1_->Held(InputButton::ATK));
    EXPECT_FALSE(p1_->Held(InputButton::KI));
    EXPECT_TRUE(p2_->Held(InputButton::KI));
    EXPECT_FALSE(p2_->Held(InputButton::ATK));
}

TEST_F(TwoPlayerInputTest, PluggingAPadInOrOutIsCounted) {
    // Checked as a difference, so the test doesn't depend on where the counter starts.
    const uint32_t before = p2_->gamepads().deviceChanges();
    // An event from a pad not seen before counts as plugging it in, even without a device-added
    // event.
    Send(PadButtonEvent(21, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(p2_->gamepads().deviceChanges(), before + 1);
    Send(PadDeviceEvent(SDL_CONTROLLERDEVICEREMOVED, 21));
    EXPECT_EQ(p2_->gamepads().deviceChanges(), before + 2);
    // Starts at -1, so the 0 below must have been written by PadIds.
    int n = -1;
    p2_->gamepads().PadIds(n);
    EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace bx::test
