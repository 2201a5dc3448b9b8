// The cost of drawing one frame of each stage at 1280x720 through the software renderer: the
// stage's sky, layers and moving decoration, the two fighters standing on it, the battle camera
// and both HUD panels, as the training ground builds them. Only the drawing is timed; the
// simulation steps between the measured draws, untimed, so the decoration moves.
#include <benchmark/benchmark.h>

#include <memory>

#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "match/FighterSandbox.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "support/SoftwareCanvas.h"

namespace {

void BM_StageFrameDraw(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::err);
    brawlix::RegisterGameComponents();
    const bench::SoftwareCanvas canvas;
    if (!canvas) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        auto renderer = std::make_unique<bx::Renderer>(canvas.sdl());
        renderer->SetSoftwareTarget(canvas.surface());
        auto world = std::make_unique<bx::World>(bx::WorldSettings{7});
        FighterSandbox sandbox;
        SandboxSettings settings;
        settings.fighter = "DARO";
        settings.opponent = "ZANTO";
        settings.map = static_cast<int>(state.range(0));
        if (!sandbox.Build(*world, settings)) {
            state.SkipWithError("the stage could not be built");
        } else {
            // Warm-up: the camera settled, images and text made, the draw buffers grown.
            for (int i = 0; i < 90; ++i) {
                world->Step();
                renderer->RenderWorld(*world);
            }
            uint64_t frames = 0, allocations = 0;
            for (auto _ : state) {
                state.PauseTiming();
                world->Step();
                state.ResumeTiming();
                const uint64_t before = bench::Allocations();
                renderer->RenderWorld(*world);
                allocations += bench::Allocations() - before;
                ++frames;
            }
            state.counters["allocs_per_frame"] = double(allocations) / double(frames);
            state.counters["drawables"] = renderer->stats().drawables;
            state.counters["batches"] = renderer->stats().batches;
        }
        world.reset();
        renderer.reset();
    }
    ConfigDataManager::Clear();
}
// One run per row of the stage table.
BENCHMARK(BM_StageFrameDraw)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
