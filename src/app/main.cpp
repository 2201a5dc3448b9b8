// brawlix: the game binary. Sub-commands run tools and demos; without one the game starts.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    bx::log::InitFromEnvironment();

    CLI::App app{"Brawlix: a stick-figure fighting game"};
    app.require_subcommand(0, 1);
    std::string logLevel;
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off (also BRAWLIX_LOG_LEVEL)")
        ->each([](const std::string& text) {
            spdlog::level::level_enum level;
            if (!bx::log::ParseLevel(text, level)) throw CLI::ValidationError("--log-level", "unknown level " + text);
            bx::log::SetLevel(level);
        });

    int exitCode = 0;
    brawlix::AddDemoCommand(app, exitCode);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) return brawlix::RunDefault();
    return exitCode;
}
