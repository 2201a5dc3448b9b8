/*
 * Plays the whole game from its boot scene under a script, with a fixed clock and seed so that
 * runs can be compared. Run parses the script before it creates a world, installs the clock, hands
 * the steps to a GameScriptPlayer and loads the boot scene. The world is then stepped directly
 * when nothing has to be drawn, or through the application otherwise. Afterwards the player's
 * transcript and the profile read back from disk are printed, and the exit code is chosen.
 */
#include "app/ScriptCommand.h"

#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/GameScript.h"
#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/GameSaveData.h"
#include "flow/MenuScene.h"
#include "match/SceneIndex.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/Preferences.h"

namespace brawlix {
namespace {

struct ScriptOptions {
    std::string file;
    std::string transcriptFile;
    bool headless = false;
    uint64_t seed = 7;
    int64_t startUnixSeconds = 1'768'471'200;  // 2026-01-15 10:00 UTC: the same day in every run
    int maxFrames = 60 * 60 * 20;              // a run past this is cut off (20 minutes of game time)
};

auto& Log() {
    static auto& log = bx::log::Get("script");
    return log;
}

// The profile as the preferences file on disk holds it, in a line.
std::string StoredProfileLine() {
    // A new Preferences object on the shared one's file reads what was really written, not values
    // still held in memory.
    bx::Preferences stored(bx::Preferences::Shared().File());
    const std::string text = stored.GetString(DataManager::kProfileKey);
    const auto profile = GameSaveData::Parse(text, "stored profile", DateTimeHelper::GetClock());
    if (!profile) return "profile on disk: none\n";
    std::string line = "profile on disk: zeni " + std::to_string(profile->zeni) + ", diamond " +
                       std::to_string(profile->diamond) + ", missions";
    // Each mission adds its id and number: id 3 with number 2 appends " 3:2".
    for (const auto& [id, task] : profile->dailyTask)
        line += " " + std::to_string(id) + ":" + std::to_string(task.number());
    return line + "\n";
}

int Run(const ScriptOptions& options, const GlobalOptions& globals) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        Log().error("script: cannot read '{}'", options.file);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptStep> steps;
    std::string error;
    // A script that does not parse ends here with 2, before any game state is touched.
    if (!ParseGameScript(text.str(), options.file, steps, error)) {
        Log().error("script: {}", error);
        return 2;
    }
    // The clock counts ticks, so the start time is converted from Unix seconds. It is installed
    // before the world exists, so game code that reads the date through DateTimeHelper gets this
    // one from its first frame.
    auto clock = std::make_shared<data::ManualClock>(data::kUnixEpochTicks +
                                                     options.startUnixSeconds * data::kTicksPerSecond);
    DateTimeHelper::SetClock(clock);

    bx::World world(bx::WorldSettings{options.seed});
    bx::AttachInput(world);
    RegisterGameScenes(world);
    // The player object and its steps are in place before the boot scene is loaded, so the script
    // is there from the start.
    auto* player = world.CreateObject("[Script]")->AddComponent<GameScriptPlayer>();
    // The steps are moved, so the code below reads player->steps and no longer uses the local
    // vector.
    player->steps = std::move(steps);
    player->clock = clock;
    world.scenes().LoadScene(SceneIndex::BootScene);

    int code = 0;
    const bool draws = GameScriptDraws(player->steps);
    // --headless alone is not enough to skip drawing: a --screenshot request or a script step that
    // draws still needs the application.
    const bool headless = options.headless && globals.screenshot.empty() && !draws;
    if (headless) {
        // Nothing is drawn: the world steps at the fixed rate until the script ends.
        while (!world.quitRequested() && world.time().frameCount < uint64_t(options.maxFrames)) world.Step();
    } else {
        bx::ApplicationSettings app;
        app.title = "Brawlix — script";
        // Headless with screenshots: drawn offscreen, one step a frame, like the undrawn run.
        const int frames =
            ApplyRunMode(app, globals, options.headless, options.maxFrames, options.maxFrames, 60);
        bx::Application application(app);
        if (!application.Open()) return 1;
        code = application.Run(world, frames);
    }
    // The cut-off line must be added before the output is put together below, or it would be
    // missing from both the console and the file.
    if (!player->finished()) {
        player->transcript += "frame " + std::to_string(world.time().frameCount) + ": cut off\n";
        Log().error("script: '{}' did not finish within {} frames", options.file, options.maxFrames);
    }
    // The same text goes to stdout and to the transcript file. Peak memory is printed separately
    // and left out of the file, as it can differ between identical runs. StoredProfileLine uses
    // the installed clock, so this has to come before the clock is reset.
    const std::string out = player->transcript + StoredProfileLine();
    std::fputs(out.c_str(), stdout);
    if (!options.transcriptFile.empty()) {
        std::ofstream t(options.transcriptFile, std::ios::binary | std::ios::trunc);
        t << out;
        if (!t) Log().error("script: cannot write the transcript to '{}'", options.transcriptFile);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB.
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    // The clock is shared by the whole process and is taken out again once the run is over.
    DateTimeHelper::SetClock(nullptr);
    // An application failure outranks the script's own result. After that, 0 needs both a finished
    // script and no failed step.
    if (code != 0) return code;
    return player->finished() && !player->failed() ? 0 : 1;
}

}  // namespace

void AddScriptCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals) {
    auto options = std::make_shared<ScriptOptions>();
    CLI::App* cmd = app.add_subcommand(
        "script", "The whole game from boot played by a script of steps, the computer on the player's side");
    cmd->add_option("file", options->file,
                    "The script: one step a line (wait, menu, dialog, dismiss, click, key, tap, "
                    "player-ai, fight, expect, screenshot)")
        ->required();
    cmd->add_flag("--headless", options->headless, "No window and nothing drawn");
    cmd->add_option("--seed", options->seed, "Random seed")->capture_default_str();
    cmd->add_option("--transcript", options->transcriptFile,
                    "Also write the transcript and the stored profile to this file");
    cmd->add_option("--max-frames", options->maxFrames, "Cut the run off after this many frames")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cmd->callback([options, &exitCode, &globals] { exitCode = Run(*options, globals); });
}

}  // namespace brawlix
