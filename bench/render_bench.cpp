// One frame drawn through the software renderer into a 1280x720 offscreen surface: 300 small
// glows (particles), 60 rectangles (widgets), 20 static text labels and two stick fighters of
// 25 capsules each.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/templates/Templates.h"
#include "platform/text/Text.h"
#include "support/AllocationCounter.h"

namespace {

// Particles and fighters are placed in world units under the camera, while widgets and labels
// switch to screen space, so one frame goes through both coordinate systems.
void BuildScene(bx::World& world) {
    world.CreateObject("Camera")->AddComponent<bx::Camera>();
    for (int i = 0; i < 300; ++i) {
        bx::GameObject* o = world.CreateObject("Particle");
        // Thirty columns by ten rows: i = 0 lands at (-7.5, -3.5) and i = 299, column 29 of row 9,
        // at (7.0, 2.8).
        o->SetPosition(
            {-7.5f + static_cast<float>(i % 30) * 0.5f, -3.5f + static_cast<float>(i / 30) * 0.7f, 0});
        auto* g = o->AddComponent<bx::Glow>();
        // Radii cycle through 0.18, 0.30 and 0.42 and green through five steps from 0.5 to 0.9, so
        // a radius and colour pair recurs every 15 glows.
        g->radius = 0.18f + 0.12f * static_cast<float>(i % 3);
        g->color = {1.0f, 0.5f + 0.1f * static_cast<float>(i % 5), 0.2f, 1};
    }
    for (int i = 0; i < 60; ++i) {
        bx::GameObject* o = world.CreateObject("Widget");
        // Ten columns by six rows in screen units; i = 59 gives (1205, 610).
        o->SetPosition(
            {80.0f + static_cast<float>(i % 10) * 125, 60.0f + static_cast<float>(i / 10) * 110, 0});
        auto* r = o->AddComponent<bx::ShapeRenderer>();
        r->space = bx::DrawSpace::Screen;
        r->size = {110, 44};
        // Odd widgets are translucent and even ones opaque, so the load holds both kinds of fill.
        r->color = i % 2 ? bx::Color{0.1f, 0.12f, 0.2f, 0.85f} : bx::Color{0.2f, 0.3f, 0.6f, 1};
    }
    for (int i = 0; i < 20; ++i) {
        bx::GameObject* o = world.CreateObject("Label");
        // Same formula as the widgets, so the 20 labels share the positions of the first two
        // widget rows; i = 13 gives (455, 170) for both.
        o->SetPosition(
            {80.0f + static_cast<float>(i % 10) * 125, 60.0f + static_cast<float>(i / 10) * 110, 0});
        auto* t = o->AddComponent<bx::Text>();
        t->space = bx::DrawSpace::Screen;
        bx::TextStyle style;
        style.size = 20;
        // Every second label is outlined, so both text styles are in the frame.
        style.outline = i % 2 ? 1.0f : 0.0f;
        t->SetStyle(style);
        t->SetText("Label " + std::to_string(i));
    }
    for (int f = 0; f < 2; ++f) {
        bx::GameObject* body = world.CreateObject("Fighter");
        body->SetPosition({f == 0 ? -3.0f : 3.0f, -2, 0});
        for (int k = 0; k < 25; ++k) {
            // Parts are children of the body and get no position of their own; their layout comes
            // from the capsule end points below.
            bx::GameObject* part = world.CreateObject("Part", body);
            auto* c = part->AddComponent<bx::ShapeRenderer>();
            c->shape = bx::ShapeKind::Capsule;
            // For k = 7 the capsule runs from (0.2, 1.05) to (0.5, 1.35); each k starts 0.15
            // higher than the one before.
            c->a = {0.1f * static_cast<float>(k % 5), 0.15f * static_cast<float>(k)};
            c->b = {0.4f + 0.1f * static_cast<float>(k % 3), 0.15f * static_cast<float>(k) + 0.3f};
            c->radius = 0.1f;
            c->color = {0.9f, 0.9f, 1, 1};
        }
    }
}

// The same load made of the real pieces a fight draws: two skeletal stick figures (22 bones,
// 25 slots, outlined), 300 particles from four emitters, a canvas of 60 image widgets and 20
// text widgets.
void BuildFightScene(bx::World& world) {
    world.CreateObject("Camera")->AddComponent<bx::Camera>();
    for (int f = 0; f < 2; ++f) {
        bx::GameObject* o = world.CreateObject("Fighter");
        o->SetPosition({f == 0 ? -2.5f : 2.5f, -2.5f, 0});
        // The negative x scale mirrors the second figure.
        o->SetLocalScale({f == 0 ? 1.0f : -1.0f, 1, 1});
        auto* body = o->AddComponent<bx::SkeletonAnimator>();
        body->SetSkeletonData("Skeletons/DemoStick");
        body->Play("walk", true);
    }
    for (int i = 0; i < 4; ++i) {
        bx::GameObject* o = world.CreateObject("Emitter");
        o->SetPosition({-4.5f + 3.0f * static_cast<float>(i), -1, 0});
        auto* e = o->AddComponent<bx::ParticleEmitter>();
        // Rate times lifetime gives the steady count: 75 x 1 = 75 per emitter, which just fits the
        // capacity, and 300 over the four.
        e->SetCapacity(75);
        e->rate = 75;
        e->lifetime = {1, 1};
        e->gravity = {0, -3};
        e->shape = i % 2 ? bx::ParticleShape::Glow : bx::ParticleShape::Streak;
    }
    bx::Json hud = {{"name", "HUD"},
                    {"components", bx::Json::array({{{"type", "Canvas"}, {"layer", "Menus"}},
                                                    {{"type", "RectTransform"}}})},
                    {"children", bx::Json::array()}};
    for (int i = 0; i < 60; ++i) {
        // Steps of 125 by 60 around 110 by 44 panels leave gaps of 15 and 16, so panels don't
        // overlap; i = 59 gives (1145, 320).
        float x = 20.0f + static_cast<float>(i % 10) * 125, y = 20.0f + static_cast<float>(i / 10) * 60;
        bx::Json widget = {
            {"name", "Panel"},
            {"components",
             bx::Json::array({{{"type", "RectTransform"},
                               {"anchorMin", {0, 0}},
                               {"anchorMax", {0, 0}},
                               {"pivot", {0, 0}},
                               {"position", {x, y}},
                               {"size", {110, 44}}},
                              {{"type", "Image"}, {"color", i % 2 ? "#1A2033D8" : "#33508FFF"}}})},
            {"children", bx::Json::array()}};
        // Only the first two rows of ten get a text child, which stretches with its panel instead
        // of carrying a position and size.
        if (i < 20) {
            widget["children"].push_back(
                {{"name", "Label"},
                 {"components",
                  bx::Json::array(
                      {{{"type", "RectTransform"}, {"stretch", true}},
                       {{"type", "TextWidget"}, {"size", 20}, {"text", "Label " + std::to_string(i)}}})}});
        }
        hud["children"].push_back(widget);
    }
    // The HUD is instantiated once from the finished tree, so whatever belongs in it has to be
    // added to hud above this call.
    bx::Templates::InstantiateJson(world, hud, "bench-hud.json");
}

// Shared by both benchmarks, which differ only in the build function that fills the world before
// the renderer is added.
void RunFrames(benchmark::State& state, void (*build)(bx::World&)) {
    bx::log::SetLevel(spdlog::level::warn);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    // The logical size equals the surface size, so drawing is not rescaled.
    SDL_RenderSetLogicalSize(sdl, 1280, 720);
    {
        // The inner scope ends the lives of the world and then the renderer before the SDL objects
        // beneath them are destroyed.
        bx::Renderer renderer(sdl);
        renderer.SetSoftwareTarget(surface);
        bx::World world(bx::WorldSettings{7});
        build(world);
        world.AddSystem(&renderer);
        for (int i = 0; i < 30; ++i) world.Step();  // warm-up: text rasterised, buffers grown

        uint64_t frames = 0;
        // Taken after the warm-up, so first-time allocations stay out of the average.
        uint64_t before = bench::Allocations();
        for (auto _ : state) {
            world.Step();
            ++frames;
        }
        uint64_t allocations = bench::Allocations() - before;
        // An average over the measured steps: 50 allocations in 200 frames would report 0.25.
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        // Batches and vertices are read from the renderer once, after the loop, and are not
        // divided by the frame count.
        state.counters["batches"] = renderer.stats().batches;
        state.counters["vertices"] = renderer.stats().vertices;
        // The system was added by pointer to a local, so it is taken out while both objects still
        // exist.
        world.RemoveSystem(&renderer);
    }
    // The software renderer draws into the surface, so it must be destroyed before the surface is
    // freed.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
void BM_RenderFrame(benchmark::State& state) {
    RunFrames(state, BuildScene);
}
void BM_RenderFightFrame(benchmark::State& state) {
    RunFrames(state, BuildFightScene);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
