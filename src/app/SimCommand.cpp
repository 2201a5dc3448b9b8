/*
 * Runs a batch of computer-against-computer matches and reports the results as a table, a CSV file
 * and a chart. The parser fills the text options and some simulation fields directly. Run then
 * loads the tables, resolves fighters, stages and difficulty into the simulation options, and
 * passes them to BalanceSim. One report feeds all the outputs, so they agree with each other.
 */
#include "app/SimCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "flow/ConfigDataManager.h"
#include "match/BalanceSim.h"
#include "match/BalanceSimChart.h"
#include "match/FighterSandbox.h"
#include "platform/log/Log.h"

namespace brawlix {
namespace {

struct SimOptions {
    // What the simulation receives. The parser writes matches, seed, jobs and frame limit here,
    // and Run fills in the rest from the text fields below.
    BalanceSimOptions sim;
    std::string fighters = "all";
    std::string difficulty = "NORMAL";
    std::string map = "0";
    std::string csv;
    std::string chart;
};

// Case does not matter. NORMAL and MEDIUM both reach the last branch and give MEDIUM.
GameDifficult ParseDifficulty(const std::string& text) {
    const std::string level = CLI::detail::to_lower(text);
    return level == "easy"   ? GameDifficult::EASY
           : level == "hard" ? GameDifficult::HARD
           : level == "hell" ? GameDifficult::HELL
                             : GameDifficult::MEDIUM;
}

// Takes the options by non-const reference because the resolved fighters and maps are stored in
// them. The audio setting goes into the environment first, where worker processes inherit it.
// Returns 2 when the input cannot be used, and 1 when a match or an output file failed.
int Run(SimOptions& options) {
    // Nothing is heard either: the fighters' sounds go to the silent backend.
    setenv("BRAWLIX_AUDIO", "null", 1);
    // Thousands of matches repeat the same notices (pools growing, missing avatars): errors only,
    // unless a level was asked for.
    if (!std::getenv("BRAWLIX_LOG_LEVEL") && bx::log::Level() == spdlog::level::info)
        bx::log::SetLevel(spdlog::level::err);
    if (!FighterSandbox::LoadTables() || !ConfigDataManager::LoadTable(2)) {
        std::fprintf(stderr, "sim: the fighter, stage or AI table could not be loaded (see the log)\n");
        return 2;
    }
    std::string error;
    // Stages are resolved only if the fighters were, so the error printed is the first one met.
    if (!BalanceSim::ResolveFighters(options.fighters, options.sim.fighters, error) ||
        !BalanceSim::ResolveMaps(options.map, options.sim.maps, error)) {
        std::fprintf(stderr, "sim: %s\n", error.c_str());
        return 2;
    }
    options.sim.difficulty = ParseDifficulty(options.difficulty);
    options.sim.progress = true;
    const BalanceSimReport report = BalanceSim::Run(options.sim);
    std::fputs(BalanceSim::Table(report).c_str(), stdout);
    // Pushes the standings out before the files are written, so they are visible even if that
    // takes a while or fails.
    std::fflush(stdout);
    bool ok = true;
    if (!options.csv.empty()) ok = BalanceSim::WriteCsv(report, options.csv) && ok;
    // The write stands before "&& ok" on purpose: with ok first, a failed CSV would skip the
    // chart. This way both files are tried and one failure is still remembered.
    if (!options.chart.empty()) ok = WriteWinRateChart(report, options.chart) && ok;
    if (!ok) return 1;
    // The table and files are produced even when some matches failed, but a single failed match is
    // enough for exit code 1.
    return report.failed > 0 ? 1 : 0;
}

}  // namespace

void AddSimCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* cmd = app.add_subcommand(
        "sim",
        "Balancing runs: the computer against the computer, every pair both ways, headless on all cores");
    cmd->add_option("--fighters", options->fighters,
                    "all (every playable fighter) or a comma-separated list of keys, names or indexes")
        ->capture_default_str();
    cmd->add_option("--difficulty", options->difficulty,
                    "Both sides' AI: EASY, NORMAL (or MEDIUM), HARD or HELL")
        ->check(CLI::IsMember({"EASY", "NORMAL", "MEDIUM", "HARD", "HELL"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_option("--map", options->map, "Stage index, or all (a pair's matches take the stages in turn)")
        ->capture_default_str();
    cmd->add_option("--matches", options->sim.matchesPerPair, "Matches per pair (each side counts as a pair)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cmd->add_option("--seed", options->sim.seed, "Base seed; each match's seed comes from it and its index")
        ->capture_default_str();
    cmd->add_option("--jobs", options->sim.jobs, "Worker processes (default: all cores)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--csv", options->csv, "Write one row per pair to this CSV file");
    cmd->add_option("--chart", options->chart, "Write the win-rate matrix to this PNG file");
    cmd->add_option("--max-frames", options->sim.maxFrames,
                    "Frames of fighting after which a match is a draw")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // The shared pointer keeps the options alive until parsing calls this, and exitCode must live
    // as long.
    cmd->callback([options, &exitCode] { exitCode = Run(*options); });
}

}  // namespace brawlix
