#pragma once
// `brawlix sim`: balancing runs, the computer against the computer on both sides, headless with
// nothing drawn and spread over worker processes; prints the standings, writes a CSV of the pairs
// and a PNG of the win-rate matrix.
namespace CLI {
class App;
}

namespace brawlix {

void AddSimCommand(CLI::App& app, int& exitCode);

}  // namespace brawlix
