#pragma once
// Screenshot tests: a frame compared with a committed reference PNG under tests/golden/<area>/,
// within a small tolerance. With BRAWLIX_UPDATE_GOLDEN=1 the reference is rewritten instead (look
// at it before committing it).
#include <string>

struct SDL_Surface;

namespace bx::test {

struct GoldenTolerance {
    int channel = 12;               // largest difference per colour channel, 0..255
    double differentShare = 0.002;  // share of pixels allowed beyond it
};

// Adds a gtest failure (and writes the frame to the temp folder) when the frame differs.
void ExpectMatchesGolden(SDL_Surface* frame, const std::string& area, const std::string& name,
                         GoldenTolerance tolerance = {});

}  // namespace bx::test
