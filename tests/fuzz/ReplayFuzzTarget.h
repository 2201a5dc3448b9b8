#pragma once
// What the replay fuzz target runs on one input, shared with the test that replays its corpus:
// the reader never crashes, and whatever it accepts holds together (its controls cover its
// frames) and writes out to a file that reads back to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "match/ReplayFile.h"
#include "platform/device/Sha256.h"

namespace fuzz {

// One reading: refused with a reason, or consistent and written back to the same replay.
inline bool ReplayReadsSoundly(std::string_view bytes) {
    ReplayFile replay;
    std::string error;
    if (!ReplayFile::Parse(bytes, replay, error)) return !error.empty();
    if (replay.ExpandInputs().size() != replay.frameCount()) return false;
    const std::string written = replay.Serialize();
    ReplayFile again;
    if (!ReplayFile::Parse(written, again, error)) return false;
    return again.Serialize() == written;
}

// The input as it is (almost always refused by the checksum), and sealed with its own checksum
// (the input's bytes and their SHA-256 after them), so mutations reach the reader behind it.
inline bool ReplayFileInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ReplayReadsSoundly(bytes)) return false;
    if (size > ReplayFile::kMaxFileBytes) return true;
    std::string sealed(bytes);
    const bx::Sha256::Digest digest = bx::Sha256::Of(sealed);
    sealed.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return ReplayReadsSoundly(sealed);
}

}  // namespace fuzz
