#pragma once
// One hit record of a power level: what a landed hit does to its victim. The hit rules that
// read these come with the attack and reaction states.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "skills/hit/SoundIndex.h"

// Which record of hitDataList the next landed hit uses.
enum class HitDataIndexName : int32_t {
    NONE = 0,
    ATK_COMBO_1 = 1,  // combo step 0
    ATK_COMBO_2 = 2,
    ATK_COMBO_3 = 3,
    ATK_COMBO_4 = 4,          // combo step 3, all its variants
    NORMAL_MOVE = 5,          // the ki blast
    ULTIMATE_MOVE_0 = 6,      // ultimate projectiles: the final hit
    SUPER_ATK_1 = 7,          // the super move's strike
    SUPER_ATK_2 = 8,          // selected by no attack yet
    SUPER_ATK_PUSH = 9,       // the super move's dash strike
    DASH_ATK = 10,            // teleport attacks
    COUNTER = 11,             // the strike-back of a countering fighter
    COUNTER_ATK = 12,         // the counter's own attack and its projectile
    ULTIMATE_MOVE_1 = 13,     // ultimate projectiles: the repeated small hits
    ULTIMATE_MOVE_LOSE = 14,  // an ultimate move that lost its beam struggle
};

inline constexpr std::array<std::string_view, 15> kHitDataIndexNames = {
    "NONE",        "ATK_COMBO_1",     "ATK_COMBO_2", "ATK_COMBO_3",     "ATK_COMBO_4",
    "NORMAL_MOVE", "ULTIMATE_MOVE_0", "SUPER_ATK_1", "SUPER_ATK_2",     "SUPER_ATK_PUSH",
    "DASH_ATK",    "COUNTER",         "COUNTER_ATK", "ULTIMATE_MOVE_1", "ULTIMATE_MOVE_LOSE"};

// The victim's reaction.
enum class HitType : int32_t {
    Normal = 0,
    Hard = 1,    // knock-back that opens the victim to a dash attack
    Broken = 2,  // breaks the guard
};
inline constexpr std::array<std::string_view, 3> kHitTypeNames = {"Normal", "Hard", "Broken"};

// Chooses the victim's reaction animation.
enum class HitDirection : int32_t {
    Horizontal = 0,
    Vertical = 1,
    None = 2,  // no reaction animation, no camera shake, no vibration
};
inline constexpr std::array<std::string_view, 3> kHitDirectionNames = {"Horizontal", "Vertical", "None"};

struct HitData {
    HitDataIndexName index = HitDataIndexName::NONE;  // key within the list
    HitType hitType = HitType::Normal;
    HitDirection hitDirection = HitDirection::Horizontal;
    int32_t dame = 0;                        // base damage, HP points
    std::string hitFx;                       // impact effect template path; empty: none
    SoundIndex hitSound = SoundIndex::None;  // played from the victim's sound set
    float pushForce = 0;                     // initial knock-back speed, world units per second
    float friction = 0;                      // knock-back decay per second, proportional to speed
    float stunTime = 0;                      // seconds in the reaction state
    float moveTime = 0;                      // seconds during which the knock-back moves the victim
    bool canCounter = false;                 // a countering victim strikes back
    bool canBreakBlock = false;              // counts as landed even against a guard
};
