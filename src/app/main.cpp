// brawlix: the game binary. Sub-commands run tools and demos; without one the game starts.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/FightCommand.h"
#include "app/PortraitsCommand.h"
#include "app/ReplayCommand.h"
#include "app/SandboxCommand.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "app/SimCommand.h"
#include "flow/GameComponents.h"
#include "flow/SharedGameState.h"
#include "platform/ads/StandInAdProvider.h"
#include "platform/log/Log.h"
#include "platform/templates/ComponentRegistry.h"

namespace {
// Frees what the run held (fonts, textures, audio, caches) on every way out of main, so a leak
// check at exit sees only what was really lost.
struct ShutdownAtExit {
    ~ShutdownAtExit() { brawlix::ShutdownSharedGameState(); }
};
}  // namespace

int main(int argc, char** argv) {
    // Declared first so that it is destroyed last, after the parser and the options, also when the
    // parse below returns early.
    ShutdownAtExit shutdown;
    // Runs before the parse, so a --log-level on the command line overrides the level from the
    // environment.
    bx::log::InitFromEnvironment();
    bx::ComponentRegistry::Shared();  // registers the engine's components
    brawlix::RegisterGameComponents();
    brawlix::RegisterDemoScenes();

    CLI::App app{"Brawlix: a stick-figure fighting game"};
    app.require_subcommand(0, 1);
    app.fallthrough();  // global options may also follow the sub-command
    std::string logLevel;
    // The check runs while the command line is parsed. A thrown ValidationError does not leave
    // main: CLI11_PARSE turns it into a message and an exit code.
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off (also BRAWLIX_LOG_LEVEL)")
        ->each([](const std::string& text) {
            // Holds a value only once ParseLevel has succeeded, so it is not read before that.
            spdlog::level::level_enum level;
            if (!bx::log::ParseLevel(text, level))
                throw CLI::ValidationError("--log-level", "unknown level " + text);
            bx::log::SetLevel(level);
        });
    brawlix::GlobalOptions globals;
    app.add_option("--screenshot", globals.screenshot,
                   "Run headless and write a PNG of frame --frames, then exit");
    app.add_option("--frames", globals.frames, "With --screenshot: the frame to capture (default 60)")
        ->check(CLI::PositiveNumber);

    app.add_option("--ads",
                   "How the stand-in ads answer: ready, none, fail-load or fail-show (also the preference "
                   "AdsStandIn)")
        ->each([](const std::string& text) {
            bx::ads::StandInAdSettings::Mode mode;
            if (!bx::ads::StandInAdSettings::ParseMode(text, mode))
                throw CLI::ValidationError("--ads", "unknown answer " + text);
            bx::ads::StandInAdSettings::SetCommandLineMode(text);
        });

    // Declared before the sub-commands are added, because they are handed exitCode and globals
    // now, while the option values arrive only with the parse.
    int exitCode = 0;
    brawlix::AddDemoCommand(app, exitCode, globals);
    AddSaveCommand(app);
    brawlix::AddSandboxCommand(app, exitCode, globals);
    brawlix::AddFightCommand(app, exitCode, globals);
    brawlix::AddReplayCommand(app, exitCode, globals);
    brawlix::AddSimCommand(app, exitCode);
    brawlix::AddPortraitsCommand(app, exitCode);
    brawlix::AddScriptCommand(app, exitCode, globals);

    // The macro returns from main on a parse error, and also for --help, so the default run below
    // is not reached then.
    CLI11_PARSE(app, argc, argv);
    // No sub-command was named: start the game and take its result as the exit code.
    if (app.get_subcommands().empty()) exitCode = brawlix::RunDefault(globals);
    return exitCode;
}
