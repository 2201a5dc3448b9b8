#pragma once
// What the replay fuzz target runs on one input, shared with the test that replays its corpus:
// the reader never crashes, and whatever it accepts holds together (its controls cover its
// frames) and writes out to a file that reads back to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "match/ReplayFile.h"

namespace fuzz {

inline bool ReplayFileInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    std::string error;
    if (!ReplayFile::Parse(bytes, replay, error)) return !error.empty();
    if (replay.ExpandInputs().size() != replay.frameCount()) return false;
    const std::string written = replay.Serialize();
    ReplayFile again;
    if (!ReplayFile::Parse(written, again, error)) return false;
    return again.Serialize() == written;
}

}  // namespace fuzz
