// The main menu drawn at 1280x720 with the software renderer, as a launch shows it: booted (tables,
// profile, save file, menus made ahead), the menu scene with the roster standing on its stage
// behind the menu, after a warm-up that has rasterised its texts. One iteration is one frame:
// the world's step and its drawing. Target: at most 2 ms per drawn frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "flow/BootGameManager.h"
#include "flow/GameComponents.h"
#include "flow/MenuScene.h"
#include "flow/SharedGameState.h"
#include "match/SceneIndex.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "support/FrameLoop.h"
#include "support/SoftwareCanvas.h"
#include "ui/BaseUIMenu.h"
#include "ui/CanvasManager.h"

namespace {

void BM_MainMenuFrameDrawn(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::err);
    char pattern[] = "/tmp/brawlix-menu-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    bx::DataDirectory::Override(dir);
    bx::Preferences::Shared().Reload();
    brawlix::RegisterGameComponents();
    const bench::SoftwareCanvas canvas;
    if (!canvas) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        auto world = std::make_unique<bx::World>(bx::WorldSettings{7});
        auto renderer = std::make_unique<bx::Renderer>(canvas.sdl());
        renderer->SetSoftwareTarget(canvas.surface());
        RegisterGameScenes(*world);
        world->scenes().LoadScene(SceneIndex::BootScene);
        BootGameManager* boot = nullptr;
        for (int frames = 0; !(boot && boot->prepared()) && frames < 600; ++frames) {
            world->Step();
            if (!boot) boot = world->FindComponent<BootGameManager>();
        }
        // Straight to the menu scene (a first launch would play the tutorial first).
        world->scenes().LoadScene(SceneIndex::MainScene);
        world->AddSystem(renderer.get());
        for (int i = 0; i < 120; ++i) world->Step();
        const BaseUIMenu* top =
            Orvelkit::CanvasManager::Exists() ? Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) : nullptr;
        if (!top || top->UIIdentifier != "MainMenu") {
            state.SkipWithError("the main menu is not shown");
        } else {
            bench::StepWorldFrames(state, *world);
        }
        world->RemoveSystem(renderer.get());
        world.reset();
    }
    brawlix::ResetSharedGameState();
    bx::DataDirectory::Override({});
}
BENCHMARK(BM_MainMenuFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
