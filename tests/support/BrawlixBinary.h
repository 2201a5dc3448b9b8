#pragma once
// The game binary built beside the tests, and a way to run it, for tests that run a sub-command
// end to end. $BRAWLIX_BINARY overrides the binary.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bx::test {

inline std::string BrawlixBinary() {
    if (const char* env = std::getenv("BRAWLIX_BINARY"); env && *env) return env;
#ifdef BRAWLIX_BINARY_PATH
    return BRAWLIX_BINARY_PATH;
#else
    return {};
#endif
}

// Runs command through the shell, its error output joined to its output; the exit code (-1 when
// it could not start or did not exit), and what it printed in output.
inline int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bx::test
