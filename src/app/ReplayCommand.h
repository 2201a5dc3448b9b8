#pragma once
// `brawlix replay FILE [--headless]`: plays a recorded fight again from its file and says whether
// it played the same, frame by frame.
namespace CLI {
class App;
}

namespace brawlix {

struct GlobalOptions;

void AddReplayCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals);

}  // namespace brawlix
