// The skeletal animation runtime: one figure of the demo skeleton (22 bones, 25 slots) advanced
// and posed per update, drawn into a DrawList, and a frame of particle emitters; each reports
// heap allocations per iteration, counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/DrawList.h"
#include "platform/skeleton/Afterimage.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "support/AllocationCounter.h"

namespace {

// A demo stick figure playing one animation in a loop.
bx::SkeletonAnimator* MakeFigure(bx::World& world, const char* animation) {
    bx::GameObject* object = world.CreateObject("Figure");
    auto* body = object->AddComponent<bx::SkeletonAnimator>();
    body->SetSkeletonData("Skeletons/DemoStick");
    body->Play(animation, true);
    return body;
}

}  // namespace

// Advancing the track (events included) and posing every bone and slot, then world transforms.
static void BM_SkeletonUpdate(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    bx::World world;
    bx::SkeletonAnimator* body = MakeFigure(world, "walk");
    int hits = 0;
    body->onComplete = [&hits](bx::SkeletonAnimator&, const bx::AnimationData&) { ++hits; };
    for (int i = 0; i < 60; ++i) body->Advance(1.0f / 60);

    uint64_t updates = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        body->Advance(1.0f / 60);
        body->UpdateWorldTransform();
        benchmark::DoNotOptimize(body->pose().world().data());
        ++updates;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(updates);
    state.counters["bones"] = static_cast<double>(body->data()->bones().size());
    state.counters["slots"] = static_cast<double>(body->data()->slots().size());
}
BENCHMARK(BM_SkeletonUpdate)->Unit(benchmark::kMicrosecond);

// One figure with outlines and an afterimage of eight copies into a warmed-up DrawList.
static void BM_SkeletonDraw(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    bx::World world;
    bx::SkeletonAnimator* body = MakeFigure(world, "punch");
    auto* trail = body->gameObject().AddComponent<bx::Afterimage>();
    trail->interval = 0.02f;
    trail->lifetime = 1;
    trail->SetOn(true);
    for (int i = 0; i < 60; ++i) world.Step();
    bx::DrawList list;
    body->Draw(list);
    trail->Draw(list);

    uint64_t frames = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        list.Clear();
        body->Draw(list);
        trail->Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_SkeletonDraw)->Unit(benchmark::kMicrosecond);

// 300 particles in flight across a few looping emitters: update and draw.
static void BM_ParticlesFrame(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::warn);
    bx::World world;
    std::vector<bx::ParticleEmitter*> emitters;
    for (int i = 0; i < 4; ++i) {
        auto* e = world.CreateObject("Emitter")->AddComponent<bx::ParticleEmitter>();
        e->SetCapacity(80);
        e->rate = 75;
        e->lifetime = {1, 1};
        e->gravity = {0, -3};
        e->shape = i % 2 ? bx::ParticleShape::Glow : bx::ParticleShape::Streak;
        emitters.push_back(e);
    }
    for (int i = 0; i < 90; ++i) world.Step();
    bx::DrawList list;

    uint64_t frames = 0;
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.Step();
        list.Clear();
        for (auto* e : emitters) e->Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
        ++frames;
    }
    int alive = 0;
    for (auto* e : emitters) alive += e->aliveCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["particles"] = alive;
}
BENCHMARK(BM_ParticlesFrame)->Unit(benchmark::kMicrosecond);
