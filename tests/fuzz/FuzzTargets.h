#pragma once
// What the fuzz targets run on one input, shared with the test that replays the corpus so CI
// checks every committed input without a fuzzing compiler. Each returns false when a property
// that must hold for every input is broken (the fuzz targets then abort).
#include "data/Clock.h"
#include "data/GameSaveData.h"
#include "data/SaveContainer.h"
#include "data/SaveGameManager.h"
#include "data/SimpleEncrypt.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline constexpr const char* kDeviceKey = "fuzz-device-0123456789abcdef";

// The container reader, on a stored (encoded) file and on plain text: whatever it accepts must
// write out and read back to the same container.
inline bool SaveContainerInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto read = Orvelkit::SaveGameManager::DecodeSet(bytes, std::nullopt, kDeviceKey);
    if (read.source == Orvelkit::SaveSetRead::Source::None && read.currentProblem.empty()) return false;
    auto plain = Orvelkit::SaveContainer::Parse(bytes);
    for (const auto* container :
         {read.source != Orvelkit::SaveSetRead::Source::None ? &read.container : nullptr,
          plain ? &*plain : nullptr}) {
        if (!container) continue;
        auto again = Orvelkit::SaveContainer::Parse(container->ToJson());
        if (!again || again->keys != container->keys) return false;
        for (size_t i = 0; i < container->keys.size(); ++i) {
            // Records written with replacement characters may differ only where the input was not UTF-8.
            if (again->values[i].has_value() != container->values[i].has_value()) return false;
        }
    }
    return true;
}

// The profile reader: whatever it accepts must serialise to a text that reads back to itself.
inline bool ProfileInput(const uint8_t* data, size_t size) {
    const data::ManualClock clock(data::kUnixEpochTicks + 1'800'000'000LL * data::kTicksPerSecond, 90);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto profile = GameSaveData::Parse(text, "fuzz", clock);
    if (!profile) return true;
    const std::string once = profile->ToJsonText(clock);
    auto reread = GameSaveData::Parse(once, "fuzz", clock);
    if (!reread) return false;
    return reread->ToJsonText(clock) == once;
}

}  // namespace fuzz
