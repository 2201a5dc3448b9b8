/*
 * Checks that key bindings can be changed, saved and read back, and that a damaged stored layout
 * still leaves usable keys. A layout is read from Preferences while an Input is constructed, so
 * the tests store it first, build the Input and then press keys to see which button answers.
 */
#include <gtest/gtest.h>

#include "InputEvents.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class KeyboardLayoutTest : public WorldFixture {
protected:
    std::filesystem::path PrefsFile() const { return dataDir() / "prefs.json"; }

    // Lets go of the key and takes another snapshot before returning, so calls can follow each
    // other without a key left held.
    static bool PressGives(Input& input, SDL_Scancode key, const char* button) {
        input.HandleEvent(KeyEvent(key, true));
        input.Update();
        const bool pressed = input.GetButtonDown(button);
        input.HandleEvent(KeyEvent(key, false));
        input.Update();
        return pressed;
    }
};

// The inner scope ends the first Input and Preferences before the second pair is built, so the
// binding can only come from the file.
TEST_F(KeyboardLayoutTest, RemappedKeySurvivesARestart) {
    {
        Preferences prefs(PrefsFile());
        Input input(&prefs);
        input.keyboard().Bind(KeyAction::ATK, 0, SDL_SCANCODE_F);
        ASSERT_TRUE(input.keyboard().SaveLayout(prefs));
    }
    Preferences prefs(PrefsFile());  // read back from the file, as at the next start
    Input input(&prefs);
    EXPECT_EQ(input.keyboard().Key(KeyAction::ATK, 0), SDL_SCANCODE_F);
    EXPECT_TRUE(PressGives(input, SDL_SCANCODE_F, "ATK"));
    EXPECT_FALSE(PressGives(input, SDL_SCANCODE_J, "ATK"));
    EXPECT_TRUE(PressGives(input, SDL_SCANCODE_K, "BLOCK"));  // the rest keep their keys
}

// W starts as the second key of Up. Bound to BLOCK, it must leave that slot empty: a key serves
// one action at a time, or blocking would also move the fighter. The first key of Up is untouched.
TEST_F(KeyboardLayoutTest, KeyTakenFromAnotherActionLeavesIt) {
    Preferences prefs(PrefsFile());
    Input input(&prefs);
    input.keyboard().Bind(KeyAction::BLOCK, 1, SDL_SCANCODE_W);
    EXPECT_TRUE(PressGives(input, SDL_SCANCODE_W, "BLOCK"));
    input.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    input.Update();
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(input.keyboard().Key(KeyAction::Up, 0), SDL_SCANCODE_UP);
    EXPECT_EQ(input.keyboard().Key(KeyAction::Up, 1), SDL_SCANCODE_UNKNOWN);
}

TEST_F(KeyboardLayoutTest, DamagedStoredLayoutIsLoggedAndDefaultsFillIn) {
    struct Case {
        const char* stored;
        const char* logged;
    };
    // In order: text that does not parse, a key name that does not exist, a string where a list
    // belongs, and G given to two actions, where ATK keeps it and KI is reported.
    const Case cases[] = {
        {"{not json", "not a JSON object"},
        {R"({"ATK": ["NoSuchKey"], "KI": ["G"]})", "KeyboardLayout.ATK"},
        {R"({"ATK": "J"})", "KeyboardLayout.ATK"},
        {R"({"ATK": ["G"], "KI": ["G"]})", "KeyboardLayout.KI"},
    };
    for (const Case& c : cases) {
        // Messages of an earlier case could otherwise satisfy this one, as several expect the same
        // text.
        logs().Clear();
        Preferences prefs(PrefsFile());
        prefs.SetString(KeyboardInput::kPreferencesKey, c.stored);
        Input input(&prefs);
        EXPECT_TRUE(logs().Contains(c.logged)) << c.stored;
        EXPECT_TRUE(logs().Contains(PrefsFile().string())) << c.stored;
        // No case mentions BLOCK, so it must have its default key however bad the rest of the
        // layout is.
        EXPECT_TRUE(PressGives(input, SDL_SCANCODE_K, "BLOCK")) << c.stored;
    }
}

}  // namespace
}  // namespace bx::test
