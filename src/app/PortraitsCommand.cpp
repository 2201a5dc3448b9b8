/*
 * Draws fighter portraits into a folder as the `portraits` subcommand. The fighter table is loaded
 * first, a list of portraits is made from it with the optional fighter filter, and each entry is
 * then drawn and written. Written images are listed on stdout and problems go to stderr, so the
 * listing can be piped on its own.
 */
#include "app/PortraitsCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flow/ConfigDataManager.h"
#include "match/FighterPortraits.h"
#include "match/FighterSandbox.h"

namespace brawlix {
namespace {

struct PortraitsOptions {
    std::string out;
    std::string fighter;
};

// 0: all written; 1: some could not be drawn or written (logged); 2: nothing to draw.
int Run(const PortraitsOptions& options) {
    // Must succeed before configFighter is dereferenced below.
    if (!FighterSandbox::LoadTables()) {
        std::fprintf(stderr, "portraits: the fighter table could not be loaded (see the log)\n");
        return 2;
    }
    std::vector<FighterPortrait> list;
    std::string error;
    if (!FighterPortraits::List(*ConfigDataManager::configFighter, options.fighter, list, error)) {
        std::fprintf(stderr, "portraits: %s\n", error.c_str());
        return 2;
    }
    FighterPortraits portraits;
    int failed = 0;
    for (const FighterPortrait& p : list) {
        if (!portraits.Write(p, options.out)) {
            // One failed portrait does not stop the others; the count decides between exit codes 0
            // and 1 at the end.
            ++failed;
            continue;
        }
        std::printf("%s%s%s\n", p.image.c_str(), p.card ? "" : " (avatar only)",
                    p.random ? " (random entry)" : "");
    }
    // Flushed so the buffered listing comes out ahead of the summary on stderr.
    std::fflush(stdout);
    if (failed > 0) {
        std::fprintf(stderr, "portraits: %d of %zu could not be drawn (see the log)\n", failed, list.size());
        return 1;
    }
    return 0;
}

}  // namespace

void AddPortraitsCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, which runs after this function has returned.
    auto options = std::make_shared<PortraitsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "portraits",
        "Draw the fighters' avatars and fighter-screen cards from their skeletons into a folder");
    cmd->add_option("--out", options->out, "Folder to write under (UI/MenuAvatar/ and UI/SelectFighter/)")
        ->required();
    cmd->add_option("--fighter", options->fighter,
                    "Only this fighter (key, display name or index), or 'random' for the random entry");
    cmd->callback([options, &exitCode] { exitCode = Run(*options); });
}

}  // namespace brawlix
