#pragma once
// `brawlix fight`: one match from the loading overlay to the end and the placeholder menu.
namespace CLI {
class App;
}

namespace brawlix {
struct GlobalOptions;
void AddFightCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals);
}  // namespace brawlix
