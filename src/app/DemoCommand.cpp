#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>

#include "app/Commands.h"
#include "platform/core/World.h"
#include "platform/demo/CoreDemo.h"
#include "platform/log/Log.h"

namespace brawlix {
namespace {

struct DemoOptions {
    int frames = 600;
    uint64_t seed = 7;
    bool window = false;
};

int RunHeadless(const DemoOptions& options) {
    bx::World world(bx::WorldSettings{options.seed});
    bx::CoreDemo demo(world);
    for (int i = 0; i < options.frames; ++i) world.Step();
    std::fputs(demo.Stats().Summary().c_str(), stdout);
    return 0;
}

// Until the renderer arrives, the window shows the demo's objects as plain squares.
int RunWindow(const DemoOptions& options) {
    static auto& log = bx::log::Get("engine");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        log.error("cannot start video: {}", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Brawlix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        log.error("cannot open a window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    bx::World world(bx::WorldSettings{options.seed});
    bx::CoreDemo demo(world);
    uint64_t last = SDL_GetPerformanceCounter();
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) world.RequestQuit();
        }
        if (world.quitRequested()) break;
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        world.Step(dt > 0.1f ? 0.1f : dt);  // a stall does not fling objects across the box
        SDL_SetRenderDrawColor(renderer, 18, 22, 34, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 250, 200, 80, 255);
        for (int i = 0;; ++i) {
            bx::GameObject* o = world.Find("Mover" + std::to_string(i));
            if (!o) break;
            bx::Vec3 p = o->position();
            float s = 6.0f * o->localScale().x;
            SDL_FRect r{640 + p.x * 50 - s, 360 - p.y * 50 - s, 2 * s, 2 * s};
            SDL_RenderFillRectF(renderer, &r);
        }
        SDL_RenderPresent(renderer);
    }
    world.SendApplicationQuit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<DemoOptions>();
    CLI::App* demo = app.add_subcommand("demo", "Run the engine demo scene and print what it did");
    demo->add_option("--frames", options->frames, "Frames to run (fixed 1/60 s steps)")->check(CLI::NonNegativeNumber);
    demo->add_option("--seed", options->seed, "Random seed");
    demo->add_flag("--window", options->window, "Show it in a window instead");
    demo->callback([options, &exitCode] { exitCode = options->window ? RunWindow(*options) : RunHeadless(*options); });
}

int RunDefault() {
    DemoOptions options;
    options.frames = 0;  // until the window is closed
    return RunWindow(options);
}

}  // namespace brawlix
