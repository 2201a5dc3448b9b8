// The boot's work as a launch after the first does it: the five tables (one a frame), the
// profile with its daily reset, the save file, the menu templates made ahead, then the menu
// scene with the main menu over the roster and its first frame. The boot's half-second wait is
// not counted. Target: under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "flow/BootGameManager.h"
#include "flow/GameComponents.h"
#include "flow/MenuScene.h"
#include "flow/SharedGameState.h"
#include "match/SceneIndex.h"
#include "platform/core/World.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

namespace {

void BM_BootToFirstMenuFrame(benchmark::State& state) {
    char pattern[] = "/tmp/brawlix-boot-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const auto useDir = [&] {
        bx::DataDirectory::Override(dir);
        bx::Preferences::Shared().Reload();
        brawlix::RegisterGameComponents();
    };
    useDir();
    int frames = 0;
    for (auto _ : state) {
        {
            bx::World world(bx::WorldSettings{7});
            RegisterGameScenes(world);
            world.scenes().LoadScene(SceneIndex::BootScene);
            BootGameManager* boot = nullptr;
            frames = 0;
            while (!(boot && boot->prepared()) && frames < 600) {
                world.Step();
                ++frames;
                if (!boot) boot = world.FindComponent<BootGameManager>();
            }
            // Straight to the menu scene: the wait and the cover are not boot work.
            world.scenes().LoadScene(SceneIndex::MainScene);
            world.Step();
            world.Step();
        }
        state.PauseTiming();
        brawlix::ResetSharedGameState();
        useDir();
        state.ResumeTiming();
    }
    state.counters["boot_frames"] = frames;
}
BENCHMARK(BM_BootToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
