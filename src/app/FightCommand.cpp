/*
 * Starts the game from the command line, either as one configured match or as the whole game from
 * its boot scene. For a match, the parsed words are first resolved against the config tables into
 * match settings, then the run mode is settled, the application opened, the scenes registered and
 * the match entered. The settings travel through the GameManager singleton, and the result is read
 * back from InGameManager once the run is over. Both ways in share one order: open the
 * application, register the scenes, then load one and run.
 */
#include "app/FightCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/MenuScene.h"
#include "match/FighterSandbox.h"
#include "match/GlobalGUI.h"
#include "match/InGameManager.h"
#include "match/MatchAutopilot.h"
#include "match/MatchScenes.h"
#include "match/SceneIndex.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"

namespace brawlix {
namespace {

struct FightOptions {
    std::string fighter = "DARO";
    std::string opponent = "KUMBO";
    std::string difficulty = "NORMAL";
    std::string mode = "arcade";
    int map = 0;
    uint64_t seed = 7;
    bool headless = false;
    bool autopilot = false;
    bool developer = false;
    // 0 means no count was asked for: a windowed run then goes on until closed, and a headless one
    // falls back to kDefaultHeadlessFrames.
    int frames = 0;
};

constexpr int kDefaultHeadlessFrames = 1800;
constexpr int kDefaultScreenshotFrame = 300;  // the opening's banners by then
constexpr int kBootScreenshotFrame = 120;     // the main menu shown by then

auto& Log() {
    static auto& log = bx::log::Get("fight");
    return log;
}

// The match's choices from the options; false (logged, naming the option) when one is unknown.
bool Resolve(const FightOptions& options, MatchSettings& out) {
    // Loading comes first because the two config tables are dereferenced below without a null
    // check.
    if (!FighterSandbox::LoadTables()) return false;
    const ConfigFighter& fighters = *ConfigDataManager::configFighter;
    // A negative index means no match; 0 is a valid fighter.
    out.player = FighterSandbox::FindFighter(fighters, options.fighter);
    if (out.player < 0) {
        Log().error(
            "fight: --fighter '{}' is not in DataTable/ConfigFighter (a key, a display name or 0 to {})",
            options.fighter, fighters.records.size() - 1);
        return false;
    }
    out.npc = FighterSandbox::FindFighter(fighters, options.opponent);
    if (out.npc < 0) {
        Log().error(
            "fight: --opponent '{}' is not in DataTable/ConfigFighter (a key, a display name or 0 to {})",
            options.opponent, fighters.records.size() - 1);
        return false;
    }
    const size_t maps = ConfigDataManager::configBattleMap->records.size();
    // The sign is tested before the cast to unsigned. With 5 stages, 0 to 4 pass while -1 and 5
    // are refused.
    if (options.map < 0 || static_cast<size_t>(options.map) >= maps) {
        Log().error("fight: --map {} is not a stage of DataTable/ConfigBattleMap (0 to {})", options.map,
                    maps - 1);
        return false;
    }
    out.map = options.map;
    // Compared in lower case, as the option accepts any casing. Arcade is the fallback branch, so
    // a new mode added to the option's list needs its own branch here or it would silently play as
    // arcade.
    const std::string mode = CLI::detail::to_lower(options.mode);
    out.mode = mode == "versus"     ? GameMode::VERSUS
               : mode == "survival" ? GameMode::SURVIVAL
                                    : GameMode::ARCADE;
    // NORMAL and MEDIUM have no branch of their own: both reach the final MEDIUM, so the default
    // "NORMAL" resolves to GameDifficult::MEDIUM.
    const std::string level = CLI::detail::to_lower(options.difficulty);
    out.difficulty = level == "easy"   ? GameDifficult::EASY
                     : level == "hard" ? GameDifficult::HARD
                     : level == "hell" ? GameDifficult::HELL
                                       : GameDifficult::MEDIUM;
    out.seed = options.seed;
    return true;
}

// Returns 2 when the options or tables are refused, 1 when the application cannot open, and
// otherwise the application's own code. Who won does not change the code; it is only printed, and
// only in a headless run.
int Run(const FightOptions& options, const GlobalOptions& globals) {
    MatchSettings settings;
    if (!Resolve(options, settings)) return 2;
    bx::ApplicationSettings app;
    app.title = "Brawlix — fight";
    // The checks further down read app.headless and not options.headless, so they follow the mode
    // settled here. This has to come before the application is constructed from these settings.
    const int frames = ApplyRunMode(app, globals, options.headless, options.frames, kDefaultHeadlessFrames,
                                    kDefaultScreenshotFrame);
    bx::World world(bx::WorldSettings{settings.seed});
    bx::Application application(app);
    if (!application.Open()) return 1;
    bx::AttachInput(world);
    // EnterMatch needs the game's scenes to be known to this world, so they are registered first.
    RegisterGameScenes(world);
    GlobalGUI& gui = GlobalGUI::I();
    gui.developerMode = options.developer;
    // Nobody presses keys in a headless run: the player's side plays the control script.
    if (options.autopilot || app.headless) gui.gameObject().AddComponent<MatchAutopilot>();
    // Stored before EnterMatch, so the match starts with these choices and not with whatever the
    // singleton held.
    GameManager::I().settings = settings;
    EnterMatch(world);
    const int code = application.Run(world, frames);
    if (app.headless) {
        // The run can stop before a match manager exists or before a winner is known. Existence is
        // tested first because decided() needs the instance; both cases end in the "undecided"
        // line.
        if (InGameManager::Exists() && InGameManager::I().decided()) {
            std::printf("fight: %s won at frame %llu\n",
                        InGameManager::I().playerWon() ? "the player" : "the opponent",
                        static_cast<unsigned long long>(InGameManager::I().decidedFrame()));
        } else {
            std::printf("fight: undecided after %llu frames\n",
                        static_cast<unsigned long long>(world.time().frameCount));
        }
    }
    return code;
}

}  // namespace

// The whole game: the boot scene loads everything, then the tutorial match on the first launch
// or the main menu.
int RunDefault(const GlobalOptions& globals) {
    bx::ApplicationSettings app;
    app.title = "Brawlix";
    const int frames = ApplyRunMode(app, globals, /*headless=*/false, 0, kDefaultHeadlessFrames, kBootScreenshotFrame);
    // A fixed seed, the same 7 that FightOptions defaults to, so the random sequence starts alike
    // on each launch.
    bx::World world(bx::WorldSettings{7});
    bx::Application application(app);
    if (!application.Open()) return 1;
    RegisterGameScenes(world);
    // Requested before Run, which would otherwise start with no scene asked for.
    world.scenes().LoadScene(SceneIndex::BootScene);
    return application.Run(world, frames);
}

void AddFightCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals) {
    // The callback below keeps a copy of this pointer, so the options live on after this function
    // returns.
    auto options = std::make_shared<FightOptions>();
    CLI::App* cmd = app.add_subcommand(
        "fight", "One match: the loading overlay, the opening, the fight, the end and the placeholder menu");
    cmd->add_option("--fighter", options->fighter, "The player's fighter: table key, display name or index")
        ->capture_default_str();
    cmd->add_option("--opponent", options->opponent,
                    "The computer's fighter: table key, display name or index")
        ->capture_default_str();
    // The check runs during parsing, so Resolve only meets the five listed words. A level added
    // here must also get a branch in Resolve.
    cmd->add_option("--difficulty", options->difficulty, "EASY, NORMAL (or MEDIUM), HARD or HELL")
        ->check(CLI::IsMember({"EASY", "NORMAL", "MEDIUM", "HARD", "HELL"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_option("--map", options->map, "Stage index in DataTable/ConfigBattleMap")->capture_default_str();
    cmd->add_option("--mode", options->mode, "arcade, versus or survival")
        ->check(CLI::IsMember({"arcade", "versus", "survival"}, CLI::ignore_case))
        ->capture_default_str();
    cmd->add_option("--seed", options->seed, "Random seed")->capture_default_str();
    cmd->add_flag(
        "--headless", options->headless,
        "No window: run --run-frames frames (default 1800) with the player's side on a control script");
    // Negative counts are refused while parsing, which leaves 0 free to mean "no limit given".
    cmd->add_option("--run-frames", options->frames, "Stop after this many frames (0: when closed)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_flag("--autopilot", options->autopilot,
                  "The player's side plays a control script in the window too");
    cmd->add_flag("--developer", options->developer, "Developer mode: the HUD shows the cheat bar");
    // globals is captured by reference and read when the callback runs, so options parsed after
    // this registration are still seen.
    cmd->callback([options, &exitCode, &globals] { exitCode = Run(*options, globals); });
}

}  // namespace brawlix
