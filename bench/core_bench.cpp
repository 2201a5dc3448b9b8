// The engine core under a typical load: one frame of 200 updating objects, 50 routines, 20
// colliders probed by 50 casts and 30 tweens; and instantiating a 50-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/demo/CoreDemo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "support/AllocationCounter.h"

// Building the demo and the 120 warm-up steps happen before the loop, so neither the time nor the
// allocation count includes them.
static void BM_CoreFrame(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    bx::World world(bx::WorldSettings{7});
    bx::CoreDemo demo(world);
    for (int i = 0; i < 120; ++i) world.Step();  // warm-up: pools, vectors and caches reach their size

    uint64_t frames = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    // Divided by the world's own frame count, because `frames` leaves out the warm-up steps.
    state.counters["routines"] =
        static_cast<double>(demo.Stats().routinesResumed) / static_cast<double>(world.time().frameCount);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

// ROOT counts towards `objects`, so the loop starts at 1: 50 gives ROOT plus NODE1 to NODE49, at x
// 0.1 to 4.9. With 1 or less, ROOT has an empty child list.
static bx::Json MakeTemplate(int objects) {
    bx::Json root = {{"name", "ROOT"}, {"children", bx::Json::array()}};
    for (int i = 1; i < objects; ++i) {
        root["children"].push_back(
            {{"name", "NODE" + std::to_string(i)},
             {"position", {i * 0.1, 0.0}},
             {"components", bx::Json::array({{{"type", "BoxCollider"}, {"size", {1.0, 2.0}}}})}});
    }
    return root;
}

static void BM_InstantiateTemplate50(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    // A throwaway assets folder holding one 50-object template.
    std::filesystem::path root = std::filesystem::temp_directory_path() / "brawlix-bench-assets";
    std::filesystem::create_directories(root / "Bench");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before Preload looks for it.
    std::ofstream(root / "Bench" / "Tree50.json") << MakeTemplate(50).dump();
    bx::Resources::SetRoot(root);
    bx::Templates::ClearCache();
    // No return here: after SkipWithError the timed loop runs no iterations, and the cleanup below
    // still happens.
    if (!bx::Templates::Preload("Bench/Tree50")) state.SkipWithError("template did not load");

    bx::World world;
    for (auto _ : state) {
        bx::GameObject* tree = bx::Templates::Instantiate(world, "Bench/Tree50");
        benchmark::DoNotOptimize(tree);
        // Removing the tree is kept off the clock; without it, trees would pile up in the world
        // with every iteration.
        state.PauseTiming();
        world.Destroy(tree);
        world.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = 50;
    // Cache and root outlive this function, so both are reset before the folder behind them is
    // deleted.
    bx::Templates::ClearCache();
    bx::Resources::SetRoot({});
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMicrosecond);
