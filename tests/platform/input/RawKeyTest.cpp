/*
 * Checks reading keys by scancode, apart from the buttons they may be bound to. Events go in
 * through Key(), Update() takes the snapshot, and KeyPressed and KeyHeld read it: the first is
 * true for one snapshot per press, the second for as long as the key is down.
 */
#include <gtest/gtest.h>

#include "InputEvents.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class RawKeyTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
    }
    Input& input() { return *input_; }
    void Key(SDL_Scancode key, bool down) { input().HandleEvent(KeyEvent(key, down)); }

private:
    std::unique_ptr<Input> input_;
};

// F1 is bound to no button, so its state can only come from the raw key record.
TEST_F(RawKeyTest, AnUnboundKeyIsPressedOnItsFirstSnapshotAndHeldUntilLetGo) {
    Key(SDL_SCANCODE_F1, true);
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_F1));
    EXPECT_TRUE(input().KeyHeld(SDL_SCANCODE_F1));
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F2));

    // The key is already down, so the repeat leaves it held and adds no press edge.
    input().HandleEvent(KeyEvent(SDL_SCANCODE_F1, true, /*repeat=*/true));
    input().Update();
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F1));  // a repeat is no new press
    EXPECT_TRUE(input().KeyHeld(SDL_SCANCODE_F1));

    Key(SDL_SCANCODE_F1, false);
    input().Update();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_F1));
}

// Down and up both come before the snapshot. The press must be remembered by itself, as the key's
// state is back to up when Update() runs.
TEST_F(RawKeyTest, ATapInsideOneFrameStillReportsOnePress) {
    Key(SDL_SCANCODE_F1, true);
    Key(SDL_SCANCODE_F1, false);
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_F1));
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_F1));
    input().Update();
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F1));
}

// Being bound to ATK does not hide J from raw reading. Clear() then drops the held state and the
// press edge together, without waiting for another snapshot.
TEST_F(RawKeyTest, BoundKeysStillDriveTheirButtonsAndClearForgetsRawKeys) {
    Key(SDL_SCANCODE_J, true);  // ATK in the default layout
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_J));
    EXPECT_TRUE(input().GetButtonDown("ATK"));
    input().Clear();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_J));
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_J));
}

// Out-of-range values, one past the end and one negative, get the answer of a key that is up, so a
// caller need not check the range first.
TEST_F(RawKeyTest, KeysOutsideTheScancodeRangeReadAsUp) {
    input().Update();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(input().KeyPressed(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)));
    EXPECT_FALSE(input().KeyPressed(static_cast<SDL_Scancode>(-3)));
}

}  // namespace
}  // namespace bx::test
