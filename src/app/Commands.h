#pragma once
// The binary's sub-commands. Each Add* registers one on the app; the command's callback stores
// its exit code in exitCode.
namespace CLI {
class App;
}

namespace brawlix {

void AddDemoCommand(CLI::App& app, int& exitCode);

// No sub-command: start the game.
int RunDefault();

}  // namespace brawlix
