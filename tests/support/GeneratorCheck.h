#pragma once
// Generated content is committed; each generator in tools/ has a --check mode that compares the
// committed files with what it would write. Tests run it through this:
//
//   const auto current = bx::test::GeneratedFilesAreCurrent("gen_fighters.py");
//   if (!current) GTEST_SKIP() << "python3 is not installed";
//   EXPECT_TRUE(*current) << "assets/CharacterInfo is out of date: run tools/gen_fighters.py";
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace bx::test {

// True when tools/<script> --check passes, false when it fails; nothing when python3 is missing.
// quiet drops the generator's own report from the test output; arguments go to the script after
// --check (e.g. "--binary '/path/brawlix'").
inline std::optional<bool> GeneratedFilesAreCurrent(const std::string& script, bool quiet = false,
                                                    const std::string& arguments = {}) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) return std::nullopt;
    const auto path = std::filesystem::path(BRAWLIX_SOURCE_ASSETS).parent_path() / "tools" / script;
    const std::string command = "python3 '" + path.string() + "' --check" +
                                (arguments.empty() ? "" : " " + arguments) + (quiet ? " > /dev/null" : "");
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bx::test
