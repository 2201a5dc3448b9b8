/*
 * Numbers the sounds of a fighter's set and pairs each number with its spelled name. The values
 * run from 0 to 18 without gaps, so a value is also the position of its name in kSoundIndexNames:
 * JUMP is 4, and element 4 is "JUMP".
 */
#pragma once
// The sounds of a fighter's own sound set, addressed by index.
#include <array>
#include <cstdint>
#include <string_view>

// A new sound goes at the end, with its name appended and the array size raised. Put in the
// middle, it would shift the numbers after it. A size larger than the list of names still compiles
// and leaves empty names at the end.
enum class SoundIndex : int32_t {
    // Being zero, it is also what a value-initialised SoundIndex holds.
    None = 0,  // plays nothing
    TELEPORT = 1,
    KI_CHARGE_START = 2,
    KI_CHARGE_LOOP = 3,
    JUMP = 4,
    ATK_1 = 5,
    ATK_2 = 6,
    ATK_3 = 7,
    HIT_1 = 8,
    HIT_2 = 9,
    HIT_3 = 10,
    HIT_4 = 11,
    HIT_5 = 12,
    NORMAL_SKILL = 13,
    FINAL_SKILL_CHARGE = 14,
    FINAL_SKILL_LAUNCH = 15,
    TRANSFORM = 16,
    COUNTER = 17,
    GROUND_SMASH = 18,
};

// Names in value order, as the fighter records spell them.
inline constexpr std::array<std::string_view, 19> kSoundIndexNames = {"None",
                                                                      "TELEPORT",
                                                                      "KI_CHARGE_START",
                                                                      "KI_CHARGE_LOOP",
                                                                      "JUMP",
                                                                      "ATK_1",
                                                                      "ATK_2",
                                                                      "ATK_3",
                                                                      "HIT_1",
                                                                      "HIT_2",
                                                                      "HIT_3",
                                                                      "HIT_4",
                                                                      "HIT_5",
                                                                      "NORMAL_SKILL",
                                                                      "FINAL_SKILL_CHARGE",
                                                                      "FINAL_SKILL_LAUNCH",
                                                                      "TRANSFORM",
                                                                      "COUNTER",
                                                                      "GROUND_SMASH"};
