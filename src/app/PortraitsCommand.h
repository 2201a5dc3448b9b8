#pragma once
// `brawlix portraits --out DIR [--fighter KEY]`: draws every fighter's avatar and fighter-screen
// card (and the random entry's) from its skeleton and skin, and writes them under DIR at their
// asset paths (DIR/UI/MenuAvatar/<image>.png, DIR/UI/SelectFighter/<image>.png).
namespace CLI {
class App;
}

namespace brawlix {

void AddPortraitsCommand(CLI::App& app, int& exitCode);

}  // namespace brawlix
