/*
 * Builds a training fight, a line-up of fighters or one fighter at each power level, and runs it
 * in a window or headless. The parser writes some options straight into SandboxSettings and keeps
 * others as text. The callback turns that text into enums, and only then calls Run, which reads
 * the finished settings. Run opens the application before it builds the scene, and attaches a
 * replay recorder to the training fight alone.
 */
#include "app/SandboxCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "match/FighterSandbox.h"
#include "match/ReplayTrainingGround.h"
#include "match/training/TrainingPartner.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"

namespace brawlix {
namespace {

constexpr int kDefaultScreenshotFrame = 90;  // the fighters have settled into their idle by then

// The initial values here are also the defaults shown in the help, because capture_default_str
// reads them when the options are registered.
struct SandboxOptions {
    // Filled in two steps: the parser sets fighter, level, map and the script files, and the
    // callback sets dummy, partner, seed, difficulty and rules.
    SandboxSettings settings;
    uint64_t seed = 7;
    bool lineup = false;
    bool levels = false;
    std::vector<std::string> lineupFighters;
    int frames = 0;  // 0: until the window closes
    bool headless = false;
    std::string dummyMode = "stand";    // --dummy, checked against the modes
    std::string rules = "training";     // --rules
    std::string difficulty = "NORMAL";  // --difficulty, with --dummy ai
    std::string partner;                // --partner; empty: what --dummy says
};

// Nobody can close a run without a window, so it needs a length of its own when --run-frames is
// not given.
constexpr int kDefaultHeadlessFrames = 120;

// Returns 1 when the application cannot open, 2 when the scene cannot be built, and otherwise what
// the application's run returns.
int Run(const SandboxOptions& options, const GlobalOptions& globals) {
    bx::ApplicationSettings app;
    app.title = "Brawlix — sandbox";
    const int frames = ApplyRunMode(app, globals, options.headless, options.frames, kDefaultHeadlessFrames,
                                    kDefaultScreenshotFrame);
    bx::World world(bx::WorldSettings{options.seed});
    bx::Application application(app);
    if (!application.Open()) return 1;
    FighterSandbox sandbox;
    // The line-up is tested first, then the levels, and the ordinary fight is what remains. The
    // two viewing modes take only the map, and for the levels the fighter, from the settings;
    // opponent, rules and scripts play no part in them.
    bool built = options.lineup   ? sandbox.BuildLineup(world, options.lineupFighters, options.settings.map)
                 : options.levels ? sandbox.BuildLevels(world, options.settings.fighter, options.settings.map)
                                  : sandbox.Build(world, options.settings);
    if (!built) return 2;
    // The training ground's fight is recorded like a match's (written when it ends or is left).
    if (!options.lineup && !options.levels) {
        // The recorder gets the same settings and seed the fight was built from, since a replay
        // has to start from the same state.
        ReplayRecorder* replay = ReplayTrainingGround::Record(sandbox, options.settings, options.seed);
        // partnerTools can be null, so it is tested before the recorder is handed over.
        if (sandbox.partnerTools) sandbox.partnerTools->replay = replay;  // ended by a training tool
    }
    return application.Run(world, frames);
}

}  // namespace

void AddSandboxCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals) {
    // Shared with the callback, which runs after this function has returned. The option bindings
    // also point into this object, so it has to stay alive through parsing.
    auto options = std::make_shared<SandboxOptions>();
    CLI::App* cmd = app.add_subcommand(
        "sandbox", "Training ground: try a fighter against a dummy (F1: overlay), or look at a line-up");
    cmd->add_option("--fighter", options->settings.fighter, "Fighter: table key, display name or index")
        ->capture_default_str();
    cmd->add_option("--level", options->settings.level, "Power level, 1 = base form")->capture_default_str();
    cmd->add_option("--opponent", options->settings.opponent, "The training dummy (default: the next one)");
    cmd->add_option("--opponent-level", options->settings.opponentLevel, "Its power level");
    cmd->add_option("--map", options->settings.map, "Stage index in DataTable/ConfigBattleMap")
        ->capture_default_str();
    // ExistingFile rejects a missing path while parsing, before a window or world exists.
    cmd->add_option("--script", options->settings.scriptFile,
                    "Control script (JSON) instead of live controls")
        ->check(CLI::ExistingFile);
    cmd->add_option("--dummy", options->dummyMode,
                    "The dummy: stand, guard (holds BLOCK), script, or ai (the computer fights back)")
        ->check(CLI::IsMember({"stand", "guard", "script", "ai"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_option("--difficulty", options->difficulty,
                    "With --dummy ai: EASY, NORMAL (or MEDIUM), HARD or HELL")
        ->check(CLI::IsMember({"EASY", "NORMAL", "MEDIUM", "HARD", "HELL"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_option("--partner", options->partner,
                    "What the partner does (F8 changes it live): stand, guard, guard-after-hit, counter, "
                    "ki-wakeup, ai (the computer, --difficulty) or recorded (F7 picks the slot)")
        ->check(CLI::IsMember({"stand", "guard", "guard-after-hit", "counter", "ki-wakeup", "ai", "recorded"},
                              CLI::ignore_case));
    cmd->add_option("--dummy-script", options->settings.dummyScript,
                    "Control script (JSON) the dummy plays; implies --dummy script")
        ->check(CLI::ExistingFile);
    cmd->add_option("--rules", options->rules,
                    "training (HP refills below a fifth) or arcade (a fighter can die)")
        ->check(CLI::IsMember({"training", "arcade"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_flag("--overlay", options->settings.overlay,
                  "Start with the training overlay shown (F1 toggles it): boxes, states, HP, KI, last hit");
    cmd->add_option("--seed", options->seed, "Random seed")->capture_default_str();
    cmd->add_option("--run-frames", options->frames, "Stop after this many frames (0: when closed)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_flag("--headless", options->headless,
                  "No window: run --run-frames frames (default 120) and exit");
    // Kept in a variable because the next two options refer to it: --lineup-fighters is an error
    // without --lineup, and --levels is an error together with it.
    auto* lineup = cmd->add_flag("--lineup", options->lineup, "Fighters side by side at their base form");
    cmd->add_option("--lineup-fighters", options->lineupFighters, "With --lineup: which fighters")
        ->needs(lineup);
    cmd->add_flag("--levels", options->levels, "The fighter at each of its power levels, with its aura")
        ->excludes(lineup);
    cmd->callback([options, &exitCode, &globals] {
        SandboxSettings& settings = options->settings;
        // The option check ignores case, so the text is lowered before it is compared: "Guard"
        // passes the check and is matched here as "guard".
        const std::string dummy = CLI::detail::to_lower(options->dummyMode);
        // The check admits four words and three are tested, so the last branch stands for "stand".
        settings.dummy = dummy == "guard"    ? DummyMode::Guard
                         : dummy == "script" ? DummyMode::Script
                         : dummy == "ai"     ? DummyMode::AI
                                             : DummyMode::Stand;
        // Without --partner the setting keeps its default and --dummy decides.
        if (!options->partner.empty()) {
            settings.partner = FindPartnerOption(CLI::detail::to_lower(options->partner));
            // The computer as partner needs the AI dummy, so it overrides --dummy: with --dummy
            // guard the mode still becomes AI.
            if (settings.partner == PartnerOption::Computer) settings.dummy = DummyMode::AI;
        }
        // One seed serves both the world, which Run creates from options.seed, and the fight's
        // settings.
        settings.seed = options->seed;
        const std::string level = CLI::detail::to_lower(options->difficulty);
        // NORMAL and MEDIUM are two words for one difficulty, and both fall through to MEDIUM. The
        // default "NORMAL" therefore gives MEDIUM.
        settings.difficulty = level == "easy"   ? GameDifficult::EASY
                              : level == "hard" ? GameDifficult::HARD
                              : level == "hell" ? GameDifficult::HELL
                                                : GameDifficult::MEDIUM;
        settings.rules =
            CLI::detail::to_lower(options->rules) == "arcade" ? SandboxRules::Arcade : SandboxRules::Training;
        // Has to stay last: Run takes the settings as they are and looks at none of the text
        // options except through them.
        exitCode = Run(*options, globals);
    });
}

}  // namespace brawlix
