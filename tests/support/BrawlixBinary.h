#pragma once
// The game binary built beside the tests, for tests that run a sub-command end to end.
// $BRAWLIX_BINARY overrides it.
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

}  // namespace bx::test
