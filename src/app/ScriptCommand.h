#pragma once
// `brawlix script FILE [--headless]`: the whole game from boot, played by a script of steps (see
// app/GameScript.h) with the computer on the player's side of every match; prints the transcript,
// the profile as stored on disk and the peak memory. Exit 0 when every step passed, 1 when one
// failed or the run was cut off, 2 when the script cannot be read.
namespace CLI {
class App;
}

namespace brawlix {

struct GlobalOptions;
void AddScriptCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals);

}  // namespace brawlix
