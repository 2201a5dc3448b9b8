#pragma once
// One sound of a fighter's sound set.
#include <string>

#include "skills/hit/SoundIndex.h"

struct SoundData {
    SoundIndex soundIndex = SoundIndex::None;
    std::string clip;     // audio asset path, e.g. "Sounds/Fighters/daro/hit_1.wav"
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, 1 = as recorded
    bool isLoop = false;
};
