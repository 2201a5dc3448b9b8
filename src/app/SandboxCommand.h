#pragma once
// `brawlix sandbox`: one fighter on a stage against a fighter that stands still, to try moves with
// the keyboard, a gamepad or a control script; or a line-up of fighters to look at.
namespace CLI {
class App;
}

namespace brawlix {

struct GlobalOptions;

void AddSandboxCommand(CLI::App& app, int& exitCode, const GlobalOptions& globals);

}  // namespace brawlix
