#pragma once
// The binary's sub-commands. Each Add* registers one on the app; the command's callback stores
// its exit code in exitCode.
#include <string>

namespace CLI {
class App;
}
namespace bx {
struct ApplicationSettings;
}

namespace brawlix {

// Options that apply to every sub-command.
struct GlobalOptions {
    std::string screenshot;  // --screenshot FILE: run headless, write frame `frames` as PNG, exit
    int frames = 0;          // --frames N: the frame to capture (0: the command's own choice)
};

// Sets how a command's window runs and returns the frames to run (0: until it is closed): with
// headless, no window for frames frames (headlessFrames when none are given); with --screenshot,
// headless up to the frame to capture (--frames, else frames, else screenshotFrame).
int ApplyRunMode(bx::ApplicationSettings& app, const GlobalOptions& globals, bool headless, int frames,
                 int headlessFrames, int screenshotFrame);

void AddDemoCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals);

// Registers the demo scenes every build has (the presentation pieces add theirs).
void RegisterDemoScenes();

// No sub-command: start the game (for now a match with the fight command's defaults).
int RunDefault(const GlobalOptions& globals);

}  // namespace brawlix
