/*
 * Adds the `demo` subcommand and registers the named scenes it can show. Parsing fills a shared
 * options block, then the callback takes one of two paths: a run without a window that steps a
 * world and prints its statistics, or a scene looked up by name and run inside an application.
 * Either path ends in the caller's exit code. Scenes registered here can be found by name only if
 * RegisterDemoScenes has run before the callback.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/demo/CoreDemo.h"
#include "app/demo/DemoScenes.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace brawlix {
namespace {

constexpr int kDefaultScreenshotFrame = 60;

struct DemoOptions {
    int frames = 600;
    // Tells a typed `--frames 600` from the untouched default, which the number alone cannot do.
    bool framesGiven = false;
    uint64_t seed = 7;
    bool window = false;
    std::string scene;
};

int RunHeadless(const DemoOptions& options) {
    bx::World world(bx::WorldSettings{options.seed});
    bx::CoreDemo demo(world);
    for (int i = 0; i < options.frames; ++i) world.Step();
    std::fputs(demo.Stats().Summary().c_str(), stdout);
    return 0;
}

// Builds the scene and runs it: in a window until closed (or for `frames`), or headless up to
// the screenshot frame.
int RunScene(const std::string& name, uint64_t seed, int frames, const GlobalOptions& globals) {
    static auto& log = bx::log::Get("engine");
    const bx::DemoSceneBuilder* build = bx::FindDemoScene(name);
    if (!build) {
        std::string names;
        for (const std::string& n : bx::DemoSceneNames()) names += (names.empty() ? "" : ", ") + n;
        log.error("no demo scene '{}'; scenes: {}", name, names);
        // An unknown scene gives 2 and an application that will not open gives 1, so a caller can
        // tell the two apart.
        return 2;
    }
    bx::ApplicationSettings settings;
    settings.title = "Brawlix — " + name;
    frames = ApplyRunMode(settings, globals, /*headless=*/false, frames, 0, kDefaultScreenshotFrame);
    // Declared before the application, so it is destroyed after it.
    bx::World world(bx::WorldSettings{seed});
    bx::Application app(settings);
    if (!app.Open()) return 1;
    (*build)(world);
    return app.Run(world, frames);
}

}  // namespace

void RegisterDemoScenes() {
    bx::RegisterRenderDemoScenes();
    bx::RegisterDemoScene("widgets", bx::BuildWidgetsDemo,
                          "canvas, buttons, toggles, lists, dropdown, layouts");
    bx::RegisterDemoScene("skeleton", bx::BuildSkeletonDemo,
                          "stick figures walking and punching, afterimage");
    bx::RegisterDemoScene("particles", bx::BuildParticlesDemo, "auras, dust, sparks and hit flashes");
    bx::RegisterDemoScene("audio", bx::BuildAudioDemo, "sources, listener, music cross-fade");
    bx::RegisterDemoScene("controls", bx::BuildControlsDemo, "keyboard, gamepad, touch stick and buttons");
}

void AddDemoCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals) {
    // The callbacks run after this function has returned, so they share ownership of the options.
    // exitCode and globals are held by reference and must outlive the parsing.
    auto options = std::make_shared<DemoOptions>();
    CLI::App* demo =
        app.add_subcommand("demo", "Run the engine demo scene and print what it did, or show a scene");
    demo->add_option("--frames", options->frames, "Frames to run (fixed 1/60 s steps)")
        ->check(CLI::NonNegativeNumber)
        ->each([options](const std::string&) { options->framesGiven = true; });
    demo->add_option("--seed", options->seed, "Random seed");
    demo->add_flag("--window", options->window, "Show the core demo in a window instead");
    demo->add_option("--scene", options->scene,
                     "Show a scene: core, render, widgets, skeleton, particles, audio, controls");
    demo->callback([options, &exitCode, &globals] {
        // A screenshot needs a drawn scene, so `--screenshot` alone also leaves the headless path
        // and shows "core".
        bool shown = options->window || !options->scene.empty() || !globals.screenshot.empty();
        if (!shown) {
            exitCode = RunHeadless(*options);
            return;
        }
        std::string scene = options->scene.empty() ? "core" : options->scene;
        // `--scene audio --frames 120` passes 120, while `--scene audio` passes 0 and not the
        // headless default of 600.
        exitCode = RunScene(scene, options->seed, options->framesGiven ? options->frames : 0, globals);
    });
}

}  // namespace brawlix
