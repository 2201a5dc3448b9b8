// The window loop plays the same fight as a headless run: a scripted training fight driven through
// the application's loop with jittered frame times (a fake clock: fast and slow frames, a stall)
// gives the same record, step by step, as the headless loop's one step per frame.
#include <cstdio>
#include <string>
#include <vector>

#include "fighter/player/PlayerControl.h"
#include "match/MatchFixture.h"
#include "platform/app/Application.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace match_test {
namespace {

constexpr int kSteps = 300;

// One line per world step, read after the step's fight: both fighters' state, HP, KI and place;
// asks the loop to stop after kSteps.
class StepRecorder : public bx::FrameSystem {
public:
    const FighterSandbox* sandbox = nullptr;
    std::vector<std::string> lines;
    void RunPhase(bx::FramePhase phase, bx::World& world) override {
        if (phase != bx::FramePhase::Late) return;
        const auto& p = *sandbox->player;
        const auto& d = *sandbox->opponent;
        char line[200];
        std::snprintf(line, sizeof line, "%d %d %d %.9g %.9g %.9g | %d %d %.9g %.9g %.9g",
                      int(lines.size() + 1), int(p.stateID()), p.HP(), p.KI(), p.gameObject().position().x,
                      p.gameObject().position().y, int(d.stateID()), d.HP(), d.KI(),
                      d.gameObject().position().x, d.gameObject().position().y);
        lines.emplace_back(line);
        if (lines.size() >= size_t(kSteps)) world.RequestQuit();
    }
};

class WindowLoop : public MatchFixture {
protected:
    // The training fight with a combo, a ki blast, a teleport (a random draw) and a guard, run
    // through an application with those settings until kSteps steps are recorded.
    std::vector<std::string> Play(bx::ApplicationSettings settings) {
        FighterSandbox sandbox;
        EXPECT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
        if (!sandbox.player) return {};
        sandbox.player->gameObject().SetPosition({-20, 14, 0});
        sandbox.opponent->gameObject().SetPosition({20, 14, 0});
        bx::ScriptedInput& script = sandbox.controls->script;
        for (uint32_t f : {5u, 22u, 39u, 57u}) script.Tap(f, bx::InputButton::ATK);
        script.Tap(150, bx::InputButton::KI);
        script.Tap(200, bx::InputButton::TELEPORT);
        sandbox.controls->dummyScript.Press(230, bx::InputButton::BLOCK);
        script.Tap(240, bx::InputButton::ATK);
        sandbox.controls->UseScript();
        StepRecorder recorder;
        recorder.sandbox = &sandbox;
        world().AddSystem(&recorder);
        bx::Application app(settings);
        app.Run(world(), 0);
        world().RemoveSystem(&recorder);
        return recorder.lines;
    }
};

TEST_F(WindowLoop, JitteredFrameTimesPlayTheSameStepsAsTheHeadlessRun) {
    bx::ApplicationSettings headless;
    headless.headless = true;
    const std::vector<std::string> expected = Play(headless);
    ASSERT_EQ(expected.size(), size_t(kSteps));

    RestartRun();  // the second fight starts as a fresh run of the game would
    bx::ApplicationSettings window;
    window.vsync = false;
    // Frames from 2 ms (a fast display) to 45 ms, and a half-second stall at frame 100.
    bx::Random jitter(99);
    double now = 0;
    int frame = 0;
    window.clock = [&] {
        ++frame;
        now += frame == 100 ? 0.5 : 0.002 + 0.043 * jitter.Value();
        return now;
    };
    {
        bx::Application probe(window);
        if (!probe.Open()) window.headless = true;  // no window here: the same loop, offscreen
    }
    const std::vector<std::string> actual = Play(window);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "step " << i + 1;
    EXPECT_GT(frame, 50) << "the clock was read once a displayed frame";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

}  // namespace
}  // namespace match_test
