#pragma once
// Menu sounds by name ("CLICK", "BACK", "CHOOSE"), through the one hook the audio manager sets for
// every button; silent until it is set.
#include <string_view>

#include "platform/ui/Button.h"

inline void PlayMenuSound(std::string_view name) {
    if (bx::Button::clickSoundHook) bx::Button::clickSoundHook(name);
}
