/*
 * Checks how key events become per-frame snapshots of buttons, axes and raw keys. Key() passes an
 * event to the Input, which gathers it until Update() takes the next snapshot; the getters then
 * answer from that snapshot. A press or release edge lasts for one Update(), while the held state
 * lasts until the key comes up, the window loses focus or Clear() is called.
 */
#include <gtest/gtest.h>

#include "InputEvents.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class InputSnapshotTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
    }
    Input& input() { return *input_; }
    // Sends a first press or a release, never a repeat; the tests build repeats themselves.
    void Key(SDL_Scancode key, bool down) { input().HandleEvent(KeyEvent(key, down)); }

private:
    std::unique_ptr<Input> input_;
};

// The system's key repeat sends more key-down events while a key is held. Taken as presses, they
// would make one long hold attack again and again.
TEST_F(InputSnapshotTest, HeldButtonReportsPressedOnlyOnItsFirstFrame) {
    Key(SDL_SCANCODE_J, true);
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("ATK"));
    EXPECT_TRUE(input().GetButton("ATK"));
    for (int frame = 0; frame < 3; ++frame) {
        input().HandleEvent(KeyEvent(SDL_SCANCODE_J, true, /*repeat=*/true));
        input().Update();
        EXPECT_FALSE(input().GetButtonDown("ATK")) << frame;
        EXPECT_TRUE(input().GetButton("ATK")) << frame;
        EXPECT_FALSE(input().GetButtonUp("ATK")) << frame;
    }
}

// The press needs an Update() of its own before the release, so that the two edges fall in
// different snapshots.
TEST_F(InputSnapshotTest, ReleaseIsReportedOnTheFrameOfTheReleaseOnly) {
    Key(SDL_SCANCODE_K, true);
    input().Update();
    Key(SDL_SCANCODE_K, false);
    input().Update();
    EXPECT_TRUE(input().GetButtonUp("BLOCK"));
    EXPECT_FALSE(input().GetButton("BLOCK"));
    EXPECT_FALSE(input().GetButtonDown("BLOCK"));
    input().Update();
    EXPECT_FALSE(input().GetButtonUp("BLOCK"));
}

// Both events arrive before one Update(). The final key state alone would show nothing, so the
// edges must be kept apart from it: pressed and released both read true while held reads false.
TEST_F(InputSnapshotTest, TapShorterThanAFrameIsStillOnePressAndOneRelease) {
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("SCREEN_TAB"));
    EXPECT_TRUE(input().GetButtonUp("SCREEN_TAB"));
    EXPECT_FALSE(input().GetButton("SCREEN_TAB"));
    input().Update();
    EXPECT_FALSE(input().GetButtonDown("SCREEN_TAB"));
}

TEST_F(InputSnapshotTest, DefaultKeysDriveEveryButton) {
    const std::pair<SDL_Scancode, const char*> keys[] = {
        {SDL_SCANCODE_J, "ATK"},        {SDL_SCANCODE_U, "KI"},     {SDL_SCANCODE_L, "TELEPORT"},
        {SDL_SCANCODE_K, "BLOCK"},      {SDL_SCANCODE_I, "CHARGE"}, {SDL_SCANCODE_SPACE, "SCREEN_TAB"},
        {SDL_SCANCODE_O, "SCREEN_TAB"},
    };
    // Each key is let go and the release taken into a snapshot before the next one. SPACE and O
    // share SCREEN_TAB, and O would give no new press with SPACE still down.
    for (auto [key, button] : keys) {
        Key(key, true);
        input().Update();
        EXPECT_TRUE(input().GetButtonDown(button)) << button;
        Key(key, false);
        input().Update();
    }
}

TEST_F(InputSnapshotTest, AxesFromKeys) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        float horizontal, vertical;
    };
    // Up is positive and down negative, and W with D gives 1 on both axes: key axes are not scaled
    // down to unit length on a diagonal.
    const Case cases[] = {
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},  // opposite keys cancel
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, 1, 0},     // two keys of a direction stay at 1
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.keys) Key(k, true);
        input().Update();
        EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), c.horizontal) << c.keys.size() << " keys";
        EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), c.vertical);
        // The keys must be up again before the next case, whose sums would otherwise include them.
        for (SDL_Scancode k : c.keys) Key(k, false);
        input().Update();
        EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
    }
}

// Once another window has the focus, the release of the key may never arrive here. The focus loss
// therefore stands in for it, with the usual release edge, and the key does not stay stuck.
TEST_F(InputSnapshotTest, LosingWindowFocusLetsGoOfHeldKeys) {
    Key(SDL_SCANCODE_I, true);
    input().Update();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input().HandleEvent(focus);
    input().Update();
    EXPECT_FALSE(input().GetButton("CHARGE"));
    EXPECT_TRUE(input().GetButtonUp("CHARGE"));
}

// Names are matched by exact case, so "atk" misses ATK even while J is held. An unknown name reads
// as false or 0 and stops nothing.
TEST_F(InputSnapshotTest, UnknownNamesReadAsNothing) {
    Key(SDL_SCANCODE_J, true);
    input().Update();
    EXPECT_FALSE(input().GetButton("atk"));
    EXPECT_FLOAT_EQ(input().GetAxis("Diagonal"), 0);
}

// ---- Raw keys (debug keys no button is bound to) ------------------------------------------------

TEST_F(InputSnapshotTest, AnUnboundKeyIsPressedOnItsFirstSnapshotAndHeldUntilLetGo) {
    Key(SDL_SCANCODE_F1, true);
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_F1));
    EXPECT_TRUE(input().KeyHeld(SDL_SCANCODE_F1));
    // Another unbound key stays up, so the press is tied to its own scancode and not to any key at
    // all.
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F2));

    input().HandleEvent(KeyEvent(SDL_SCANCODE_F1, true, /*repeat=*/true));
    input().Update();
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F1));  // a repeat is no new press
    EXPECT_TRUE(input().KeyHeld(SDL_SCANCODE_F1));

    Key(SDL_SCANCODE_F1, false);
    input().Update();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_F1));
}

// Raw keys follow the same rule as buttons: a key already up again by the time of the snapshot
// still shows its press once, though it never reads as held.
TEST_F(InputSnapshotTest, ATapInsideOneFrameStillReportsOnePress) {
    Key(SDL_SCANCODE_F1, true);
    Key(SDL_SCANCODE_F1, false);
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_F1));
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_F1));
    input().Update();
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_F1));
}

// One event serves both views: a bound key still shows up as a raw key. Clear() takes effect at
// once, with no Update() needed before the getters read it as up.
TEST_F(InputSnapshotTest, BoundKeysStillDriveTheirButtonsAndClearForgetsRawKeys) {
    Key(SDL_SCANCODE_J, true);  // ATK in the default layout
    input().Update();
    EXPECT_TRUE(input().KeyPressed(SDL_SCANCODE_J));
    EXPECT_TRUE(input().GetButtonDown("ATK"));
    input().Clear();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_J));
    EXPECT_FALSE(input().KeyPressed(SDL_SCANCODE_J));
}

// SDL_NUM_SCANCODES is one past the last valid scancode, and -3 lies below the first. Both must be
// turned away before they are used to look anything up.
TEST_F(InputSnapshotTest, KeysOutsideTheScancodeRangeReadAsUp) {
    input().Update();
    EXPECT_FALSE(input().KeyHeld(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(input().KeyPressed(SDL_NUM_SCANCODES));
    EXPECT_FALSE(input().KeyPressed(-3));
}

}  // namespace
}  // namespace bx::test
