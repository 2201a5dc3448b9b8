#pragma once
// Balancing runs: the computer against the computer, headless with nothing drawn, over every
// ordered pair of the chosen fighters (each pair plays with either fighter on the player's side),
// spread over worker processes. Each match has its own seed, made from the base seed and the
// match's index, and the results are gathered by index, so the same options give the same
// results whatever the number of workers.
//
//   BalanceSimOptions options;
//   options.fighters = {0, 1, 2};  // fighter table indexes
//   BalanceSimReport report = BalanceSim::Run(options);
//   BalanceSim::WriteCsv(report, "sim.csv");
#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameTypes.h"

namespace bx {
class World;
}
class InGameManager;

struct BalanceSimOptions {
    std::vector<int> fighters;  // fighter table indexes; one alone plays its mirror match
    GameDifficult difficulty = GameDifficult::MEDIUM;  // both sides' AI records are of this one
    std::vector<int> maps{0};  // stage table indexes; a pair's matches take them in turn
    int matchesPerPair = 10;
    uint64_t seed = 1;
    int jobs = 0;  // worker processes; 0: one per core
    // Frames of fighting (from both fighters' StartFight, after the opening) after which a match
    // is a draw.
    int maxFrames = 60 * 180;
    bool progress = false;  // a progress bar on stderr
};

// One match of the plan.
struct SimMatch {
    uint32_t index = 0;
    int player = 0;  // fighter table index on the player's side
    int opponent = 0;
    int map = 0;
    uint64_t seed = 0;  // the match's world seed
};

enum class SimWinner : uint8_t {
    Draw,      // the match ran out of frames
    Player,    // the fighter on the player's side
    Opponent,  // the fighter on the opponent's side
    Failed,    // the match could not be built or its worker died (logged)
};

// What one match came to (plain data: it crosses the workers' pipes as bytes).
struct SimOutcome {
    uint32_t index = 0;
    SimWinner winner = SimWinner::Failed;
    uint32_t frames = 0;  // frames of fighting until the end (or the limit)
    // What the computer did, both sides summed (the difficulty's character shows in these).
    uint32_t ultimates = 0, transforms = 0, superMoves = 0, teleports = 0;
};

// One ordered pair's matches.
struct SimPairResult {
    int player = 0, opponent = 0;  // fighter table indexes
    int matches = 0, playerWins = 0, opponentWins = 0, draws = 0, failed = 0;
    double meanFrames = 0;  // over the matches played (failed ones left out)
};

// One fighter over all its matches, on either side.
struct SimFighterResult {
    int fighter = 0;
    int matches = 0, wins = 0, losses = 0, draws = 0;
    double meanSeconds = 0;  // mean match length
    double winRate() const { return matches > 0 ? double(wins) / double(matches) : 0; }
};

struct BalanceSimReport {
    std::vector<int> fighters;  // as in the options, in their order
    GameDifficult difficulty = GameDifficult::MEDIUM;
    std::vector<SimOutcome> matches;  // by match index
    std::vector<SimPairResult> pairs;
    std::vector<SimFighterResult> standings;  // in the fighters' order
    int jobs = 1;
    int failed = 0;
    double wallSeconds = 0;
    double matchesPerSecondPerCore = 0;
    // The computer's moves over all the matches played, both sides summed, and the minutes fought.
    uint64_t ultimates = 0, transforms = 0, superMoves = 0, teleports = 0;
    double minutesFought = 0;

    // Wins of a over b across both sides, as a share of their matches; -1 when they never met.
    double WinShare(int a, int b) const;
};

class BalanceSim {
public:
    // Every match of the options, in index order: pairs (player's side major), then each pair's
    // matches; a pair's k-th match is on maps[k % maps.size()].
    static std::vector<SimMatch> Plan(const BalanceSimOptions& options);
    // The world seed of a match: the base seed and the index well mixed.
    static uint64_t MatchSeed(uint64_t base, uint32_t index);

    // Plays one match here, in this process (BalanceSimMatch.cpp): the game's battle scene with the
    // computer on both sides. The fighter and stage tables must be loaded. What the match saves goes
    // to the data directory in force (Run points it at a temporary one).
    static SimOutcome RunMatch(const SimMatch& match, GameDifficult difficulty, int maxFrames);
    // The same match built in a world the caller owns and steps (the benchmarks): its first frame
    // run, both fighters made, the opening under way. Null (logged) when it cannot be built.
    static InGameManager* BuildMatch(bx::World& world, const SimMatch& match, GameDifficult difficulty);

    // Plays the plan over options.jobs worker processes (forked; each plays the matches it is
    // handed and sends each outcome back through a pipe) and gathers the report. With one job
    // the matches are played in this process.
    static BalanceSimReport Run(const BalanceSimOptions& options);

    // The pairs and the standings from the outcomes.
    static void Tally(const std::vector<SimMatch>& plan, BalanceSimReport& report);

    // One row per ordered pair: fighters, matches, wins of each side, draws, mean frames.
    // False (logged, naming the file) when it cannot be written.
    static bool WriteCsv(const BalanceSimReport& report, const std::string& path);
    // The standings as a text table: win rate and mean match length per fighter, the sides'
    // share of wins, and the speed.
    static std::string Table(const BalanceSimReport& report);
    // A fighter's display name ("#index" when the table has none).
    static std::string FighterName(int fighter);

    // "all" (every playable fighter: all but those still to come) or a comma-separated list of
    // table keys, display names (any case) or indexes. False, with the reason in error, for an
    // unknown or repeated name or an empty list. The fighter table must be loaded.
    static bool ResolveFighters(const std::string& list, std::vector<int>& out, std::string& error);
    // "all" or one stage index; false, with the reason, otherwise. The stage table must be loaded.
    static bool ResolveMaps(const std::string& list, std::vector<int>& out, std::string& error);
};
