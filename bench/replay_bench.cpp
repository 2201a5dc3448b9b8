// Replays: what recording costs a frame (the controls and both fighters' state hashed, in a
// training-ground fight against the computer), and reading back and checking the longest replay a
// file holds (half an hour, a new control state every fourth frame), with its size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "flow/GameComponents.h"
#include "match/FighterSandbox.h"
#include "match/ReplayFile.h"
#include "match/ReplayRecorder.h"
#include "match/ReplayTrainingGround.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "support/AllocationCounter.h"

namespace {

// The longest replay: every field used, the controls changing every fourth frame.
ReplayFile LongestReplay() {
    ReplayFile r;
    r.buildId = "0.1.0+0123456789ab";
    r.playerKey = "DARO";
    r.opponentKey = "ZANTO";
    // Each run covers four frames, and the pattern repeats every 15 runs. Frame 60 is run 15,
    // divisible by both 3 and 5, so it attacks with horizontal 0.7; frame 12 is run 3 and attacks
    // with 1.0.
    for (uint32_t f = 0; f < ReplayFile::kMaxFrames; f += 4) {
        ReplayInput in;
        in.buttons = uint8_t((f / 4) % 3 == 0 ? ReplayInput::kAttack : 0);
        in.horizontal = (f / 4) % 5 == 0 ? 0.7f : 1.0f;
        r.runs.push_back({4, in});
    }
    // One hash per frame. The product wraps at 32 bits, and the odd multiplier keeps the values
    // distinct; f = 2 gives 1013904226.
    for (uint32_t f = 0; f < ReplayFile::kMaxFrames; ++f) r.hashes.push_back(f * 2654435761u);
    return r;
}

}  // namespace

static void BM_ReplayReadLongest(benchmark::State& state) {
    // Serialised once outside the loop, so building and writing the replay are not timed.
    const std::string bytes = LongestReplay().Serialize();
    for (auto _ : state) {
        // A fresh target each iteration keeps one parse from building on the last; its
        // construction and destruction are part of the time.
        ReplayFile replay;
        std::string error;
        benchmark::DoNotOptimize(ReplayFile::Parse(bytes, replay, error));
    }
    state.counters["file_bytes"] = double(bytes.size());
    // Divided by the 30 minutes the replay stands for: 3,000,000 bytes would report 100,000.
    state.counters["bytes_per_minute"] = double(bytes.size()) / 30.0;
}
BENCHMARK(BM_ReplayReadLongest)->Unit(benchmark::kMillisecond);

static void BM_ReplayRecordFrame(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brawlix_replay_bench";
    bx::DataDirectory::Override(dir);
    brawlix::RegisterGameComponents();
    {
        bx::World world(bx::WorldSettings{7});
        SandboxSettings settings;
        settings.dummy = DummyMode::AI;
        FighterSandbox sandbox;
        if (!sandbox.Build(world, settings)) {
            state.SkipWithError("the training ground could not be built");
            return;
        }
        bx::ScriptedInput& script = sandbox.controls->script;
        script.loop = true;
        // Attack is tapped at frames 0, 3, 6 and 9, and the axis is held from 6 until 11, then the
        // script loops.
        for (uint32_t f = 0; f < 12; f += 3) script.Tap(f, bx::InputButton::ATK);
        script.SetAxis(6, bx::InputAxis::Horizontal, 1);
        script.SetAxis(11, bx::InputAxis::Horizontal, 0);
        sandbox.controls->UseScript();
        ReplayRecorder* recorder = ReplayTrainingGround::Record(sandbox, settings, 7);
        world.Step();
        uint64_t frames = 0, restarts = 0;
        uint64_t restartAllocations = 0;  // a new recording's reserve, once every kMaxFrames frames
        const uint64_t before = bench::Allocations();
        for (auto _ : state) {
            bx::Input::Shared().Update();
            // The world is not stepped here; only the input update and the recorder's two phases
            // run, so the fight's own cost stays out.
            recorder->RunPhase(bx::FramePhase::Input, world);
            recorder->RunPhase(bx::FramePhase::Late, world);
            ++frames;
            if (!recorder->recording()) {
                state.PauseTiming();
                // Pausing the timer does not pause the allocation counter, so the restart's share
                // is measured separately and subtracted below.
                const uint64_t at = bench::Allocations();
                recorder = ReplayTrainingGround::Record(sandbox, settings, 7);
                restartAllocations += bench::Allocations() - at;
                ++restarts;
                state.ResumeTiming();
            }
        }
        state.counters["allocs_per_frame"] =
            double(bench::Allocations() - before - restartAllocations) / double(frames);
        // The extra one is the recording started before the loop.
        state.counters["recordings"] = double(restarts + 1);
        // The script belongs to the sandbox, so the shared input must let go of it before this
        // scope ends.
        bx::Input::Shared().RemoveSource(&script);
    }
    // The override is lifted before the directory it points to is deleted.
    bx::DataDirectory::Override({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplayRecordFrame)->Unit(benchmark::kNanosecond);
