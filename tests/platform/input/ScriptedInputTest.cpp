/*
 * Plays scripted input through an Input and checks its timing, looping and error reports. The
 * script is attached as a source, and each Update() of the input plays one script frame, counted
 * from 0. Scripts come from JSON, from calls such as Tap and SetAxis, or from a named asset;
 * faulty parts are logged by their path in the JSON.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class ScriptedInputTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
        // The input gets the script's address, so script has to stay alive while input_ does.
        input_->AddSource(&script);
    }
    void TearDown() override {
        // The input goes before the world fixture is torn down, and before the script it points
        // to.
        input_.reset();
        WorldFixture::TearDown();
    }
    Input& input() { return *input_; }
    ScriptedInput script;

private:
    std::unique_ptr<Input> input_;
};

// The entries are out of order in the JSON, with frame 5 first, yet play by frame number. A press
// lasts until its release and an axis until it is set again, but a tap lasts one frame.
TEST_F(ScriptedInputTest, EntriesPlayOnTheirFrames) {
    ASSERT_TRUE(script.Load(Json::parse(R"({"entries": [
        {"frame": 5, "release": ["ATK"]},
        {"frame": 2, "press": ["ATK"]},
        {"frame": 3, "axes": {"Horizontal": -1, "Vertical": 0.5}, "tap": ["KI"]}
    ]})"),
                            "test/script.json"));
    struct Expect {
        bool held, pressed, released, ki;
        float horizontal;
    };
    const Expect frames[] = {
        {false, false, false, false, 0},   // 0
        {false, false, false, false, 0},   // 1
        {true, true, false, false, 0},     // 2
        {true, false, false, true, -1},    // 3
        {true, false, false, false, -1},   // 4
        {false, false, true, false, -1},   // 5
        {false, false, false, false, -1},  // 6
    };
    // The first Update() plays frame 0, so the index f is also the script's frame.
    for (size_t f = 0; f < std::size(frames); ++f) {
        input().Update();
        EXPECT_EQ(input().GetButton("ATK"), frames[f].held) << "frame " << f;
        EXPECT_EQ(input().GetButtonDown("ATK"), frames[f].pressed) << "frame " << f;
        EXPECT_EQ(input().GetButtonUp("ATK"), frames[f].released) << "frame " << f;
        EXPECT_EQ(input().GetButtonDown("KI"), frames[f].ki) << "frame " << f;
        EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), frames[f].horizontal) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0.5f);
    EXPECT_TRUE(script.finished());
}

// The loop's length comes from the last entry: frame 2 makes it 3 frames long. Setting the axis to
// 0 moves nothing and only stretches the loop, so 9 updates play it three times.
TEST_F(ScriptedInputTest, LoopingScriptStartsAgainAfterItsLastFrame) {
    script.loop = true;
    script.Tap(0, InputButton::SCREEN_TAB);
    script.SetAxis(2, InputAxis::Vertical, 0);
    int taps = 0;
    for (int f = 0; f < 9; ++f) {
        input().Update();
        taps += input().GetButtonDown("SCREEN_TAB") ? 1 : 0;
    }
    EXPECT_EQ(taps, 3);  // frames 0, 3, 6
}

// A missing or negative frame costs the whole entry, but a bad name costs only itself: PUNCH is
// dropped and BLOCK beside it stays. The last entry has no good axis left and is not kept.
TEST_F(ScriptedInputTest, FaultyEntriesAreNamedAndSkipped) {
    ASSERT_TRUE(script.Load(Json::parse(R"({"entries": [
        {"press": ["ATK"]},
        {"frame": -1, "press": ["ATK"]},
        {"frame": 1, "press": ["PUNCH", "BLOCK"]},
        {"frame": 1, "axes": {"Sideways": 1, "Horizontal": "left"}}
    ]})"),
                            "test/faulty.json"));
    EXPECT_TRUE(logs().Contains("test/faulty.json", "entries[0].frame"));
    EXPECT_TRUE(logs().Contains("test/faulty.json", "entries[1].frame"));
    EXPECT_TRUE(logs().Contains("test/faulty.json", "entries[2].press[0]"));
    EXPECT_TRUE(logs().Contains("test/faulty.json", "entries[3].axes.Sideways"));
    EXPECT_TRUE(logs().Contains("test/faulty.json", "entries[3].axes.Horizontal"));
    ASSERT_EQ(script.entries().size(), 1u);  // BLOCK at frame 1
    // Faults inside entries still let Load succeed; without an "entries" list there is nothing to
    // play and it returns false.
    EXPECT_FALSE(script.Load(Json::parse(R"({"steps": []})"), "test/empty.json"));
    EXPECT_TRUE(logs().Contains("test/empty.json", "entries"));
}

TEST_F(ScriptedInputTest, MissingScriptAssetIsLogged) {
    // This overload takes the name of an asset instead of parsed JSON; one that cannot be found
    // gives false and a log line with its name.
    EXPECT_FALSE(script.Load("Input/NoSuchScript"));
    EXPECT_TRUE(logs().Contains("Input/NoSuchScript"));
}

}  // namespace
}  // namespace bx::test
