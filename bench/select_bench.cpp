// The fighter screen drawn at 1280x720 with the software renderer: one frame of the menu (the
// roster grid, both large views, the stage strip), after a warm-up that has rasterised its texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataDirectory.h"
#include "support/FrameLoop.h"
#include "support/SoftwareCanvas.h"
#include "ui/CanvasManager.h"

namespace {

void BM_FighterSelectFrameDrawn(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::err);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brawlix_select_bench";
    std::filesystem::create_directories(dir);
    bx::DataDirectory::Override(dir);
    brawlix::RegisterGameComponents();
    // The tables are loaded before the menu is pushed, and a failure skips the benchmark instead
    // of timing a screen without its data.
    for (int t : {0, 1, 3})
        if (!ConfigDataManager::LoadTable(t)) {
            state.SkipWithError("the tables could not be loaded");
            return;
        }
    const bench::SoftwareCanvas canvas;
    if (!canvas) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        auto world = std::make_unique<bx::World>(bx::WorldSettings{7});
        auto renderer = std::make_unique<bx::Renderer>(canvas.sdl());
        renderer->SetSoftwareTarget(canvas.surface());
        // Added before the warm-up, so those steps draw as well and the texts are rasterised
        // before timing starts.
        world->AddSystem(renderer.get());
        // The mode is set before the push, so it is already in place while the menu is being made.
        GameManager::I().gameMode = GameMode::VERSUS;
        if (!Orvelkit::CanvasManager::Push("SelectFighterMenu")) {
            state.SkipWithError("the fighter screen could not be made");
        } else {
            for (int i = 0; i < 120; ++i) world->Step();
            bench::StepWorldFrames(state, *world);
        }
        // The renderer leaves the world first, then the world goes while renderer and canvas are
        // still alive.
        world->RemoveSystem(renderer.get());
        world.reset();
    }
    // Cleared only after the world is gone, so its objects never outlive the tables during
    // teardown.
    ConfigDataManager::Clear();
    bx::DataDirectory::Override({});
}
BENCHMARK(BM_FighterSelectFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
