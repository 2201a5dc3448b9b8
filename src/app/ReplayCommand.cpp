/*
 * Loads a recorded fight, plays it again and turns the outcome into the process exit code. The
 * callback calls Run, which loads the file, prints what it holds and picks one of two paths by the
 * recorded arena. Each path seeds its world from the recording, opens the application before
 * building the fight, and gives the resulting playback object to Report. Report compares nothing
 * itself: it reads what the playback noted while the world ran. Code 2 means the replay was
 * refused or the application did not open.
 */
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "data/GameDataManager.h"
#include "flow/GameManager.h"
#include "match/FighterSandbox.h"
#include "match/GlobalGUI.h"
#include "match/MatchScenes.h"
#include "match/ReplayFile.h"
#include "match/ReplayMatch.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayTrainingGround.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/device/BuildInfo.h"
#include "platform/input/Input.h"

namespace brawlix {
namespace {

struct ReplayOptions {
    std::string file;
    bool headless = false;
};

constexpr int kMaxLeadInFrames = 60 * 60;  // the way into a match (loading, opening) before its fight

// A screenshot request turns the window off even without --headless.
bx::ApplicationSettings AppSettings(const ReplayOptions& options, const GlobalOptions& globals,
                                    const ReplayFile& replay) {
    bx::ApplicationSettings app;
    app.title = "Brawlix — replay";
    app.headless = options.headless;
    if (!globals.screenshot.empty()) {
        app.headless = true;
        app.screenshotPath = globals.screenshot;
        // With no --frames the picture is taken at the replay's length, so an 1800-frame recording
        // gives frame 1800.
        app.screenshotFrame = globals.frames > 0 ? globals.frames : int(replay.frameCount());
    }
    return app;
}

// What the playback found; exit codes: 0 the replay played the same, 1 it diverged or stopped short.
int Report(const ReplayPlayback* playback, int ran) {
    // A null playback counts as one that stopped at frame 0 of 0.
    if (!playback || !playback->done()) {
        std::printf("replay stopped at frame %u of %u\n", playback ? playback->framesPlayed() : 0,
                    playback ? playback->frameCount() : 0);
        // A failure code from the run wins. Otherwise the result is 1, so a replay that stopped
        // short never ends with 0.
        return ran != 0 ? ran : 1;
    }
    if (playback->diverged()) {
        std::printf("replay diverges at frame %u: %s\n", playback->divergedAt(),
                    playback->divergence().c_str());
        return 1;
    }
    std::printf("replay matches: %u frames\n", playback->frameCount());
    return ran;
}

int PlayTrainingGround(const ReplayOptions& options, const GlobalOptions& globals, const ReplayFile& replay) {
    bx::World world(bx::WorldSettings{replay.seed});
    bx::Application application(AppSettings(options, globals, replay));
    if (!application.Open()) return 2;
    // Locals are destroyed in reverse order, so the sandbox goes before the application and the
    // world it was built in.
    FighterSandbox sandbox;
    ReplayPlayback* playback = ReplayTrainingGround::Play(world, replay, sandbox);
    if (!playback) {
        std::fprintf(stderr, "replay refused: %s: the recorded fight could not be built (see the log)\n",
                     options.file.c_str());
        return 2;
    }
    return Report(playback, application.Run(world, int(replay.frameCount())));
}

// The way `brawlix fight` goes into a match, with the replay waiting for the fight to start.
int PlayMatch(const ReplayOptions& options, const GlobalOptions& globals, const ReplayFile& replay) {
    MatchSettings settings;
    std::string error;
    // The tables load first and ReplayMatch::Settings is skipped if that fails. The error then
    // stays empty, which is how the message below tells the two failures apart.
    if (!FighterSandbox::LoadTables() || !ReplayMatch::Settings(replay, settings, error)) {
        std::fprintf(stderr, "replay refused: %s: %s\n", options.file.c_str(),
                     error.empty() ? "the game's tables could not be loaded" : error.c_str());
        return 2;
    }
    bx::World world(bx::WorldSettings{replay.seed});
    bx::Application application(AppSettings(options, globals, replay));
    if (!application.Open()) return 2;
    bx::AttachInput(world);
    RegisterMatchScenes(world);
    // No help dialog holds the opening: the replay starts with the fight, not with the prompts.
    GameDataManager::I().SetShowControlTutorial(true);
    GameDataManager::I().SetShowControlPopup(true);
    GlobalGUI::I();
    // Made before EnterMatch, so it is already in the world when the fight begins. Its playback
    // stays null until then.
    ReplayMatchPlayer* waiting = ReplayMatchPlayer::Make(world, replay);
    waiting->quitWhenDone = true;
    GameManager::I().settings = settings;
    EnterMatch(world);
    ReplayMatch::ApplyRules(replay, GameManager::I());
    // The frame limit covers the way in as well as the fight: 1800 recorded frames allow 1800 +
    // 3600 = 5400. quitWhenDone is there to end the run sooner.
    const int ran = application.Run(world, int(replay.frameCount()) + kMaxLeadInFrames);
    if (!waiting->playback) {
        std::fprintf(stderr, "replay: %s: the match's fight never started\n", options.file.c_str());
        return 1;
    }
    return Report(waiting->playback, ran);
}

int Run(const ReplayOptions& options, const GlobalOptions& globals) {
    ReplayFile replay;
    std::string error;
    if (!ReplayFile::Load(options.file, replay, error)) {
        std::fprintf(stderr, "replay refused: %s\n", error.c_str());
        return 2;
    }
    const std::string build = bx::BuildId();
    // Another build is only a warning. The replay still runs, and Report tells whether it really
    // diverged.
    if (replay.buildId != build)
        std::printf("this replay was recorded by build %s; this is build %s: it may not play the same\n",
                    replay.buildId.empty() ? "(unknown)" : replay.buildId.c_str(), build.c_str());
    std::printf("replay of %s (level %d) against %s (level %d) on stage %d, seed %llu: %u frames\n",
                replay.playerKey.c_str(), replay.playerLevel, replay.opponentKey.c_str(),
                replay.opponentLevel, replay.stage, static_cast<unsigned long long>(replay.seed),
                replay.frameCount());
    return replay.arena == ReplayArena::TrainingGround ? PlayTrainingGround(options, globals, replay)
                                                       : PlayMatch(options, globals, replay);
}

}  // namespace

void AddReplayCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals) {
    // The callback runs during parsing, after this function has returned, so it shares ownership
    // of the options. exitCode and globals are held by reference and must outlive the parse.
    auto options = std::make_shared<ReplayOptions>();
    CLI::App* cmd = app.add_subcommand("replay", "Play a recorded fight again and check it plays the same");
    cmd->add_option("file", options->file, "The replay (the data directory's replays/ keeps the last 20)")
        ->required();
    cmd->add_flag("--headless", options->headless, "No window: play it as fast as it goes");
    cmd->callback([options, &exitCode, &globals] { exitCode = Run(*options, globals); });
}

}  // namespace brawlix
