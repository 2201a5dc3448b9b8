#pragma once
// "brawlix save show|check [--data-dir D]": the save file and the stored profile of a data
// directory (default: the game's own), decoded with this device's key.
//   show   prints both as pretty JSON; exits 0 even when something is damaged (it is shown).
//   check  prints what it found, or each damage with its reason on stderr. When something is
//          damaged its callback throws CLI::RuntimeError(1), so CLI11_PARSE / app.exit(e)
//          returns exit code 1; SaveCommandExitCode() gives the same value after parsing.
#include <CLI/CLI.hpp>

void AddSaveCommand(CLI::App& app);
int SaveCommandExitCode();
