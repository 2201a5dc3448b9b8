#pragma once
// Editing a replay's controls in tests: the player's inputs replaced frame by frame and packed
// into runs as the recorder packs them (the file's checksum is written again on Serialize).
#include <vector>

#include "match/ReplayFile.h"

namespace match_test {

inline void ReplaceInputs(ReplayFile& replay, const std::vector<ReplayInput>& inputs) {
    replay.runs.clear();
    for (const ReplayInput& in : inputs) {
        if (!replay.runs.empty() && replay.runs.back().input == in)
            ++replay.runs.back().frames;
        else
            replay.runs.push_back({1, in});
    }
}

}  // namespace match_test
