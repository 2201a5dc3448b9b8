#pragma once
// The fight's animations by symbolic index. The states ask for an index; the table turns it into
// the animation name both fighter bodies carry. Several indices share a name: the animation is the
// same, but the index still decides which hit record a "Hit" event selects.
#include <array>
#include <cstdint>
#include <string_view>

class AnimationIndex {
public:
    enum class eAnimationIndex : int32_t {
        WIN = 0,
        INTRO = 1,    // played by the match's opening sequence
        IDLE = 2,     // the only looping animation
        PREPARE = 3,  // played by the match's opening sequence
        SHOW_UP = 4,  // played by the match's opening sequence
        BLOCK = 5,
        COUNTER = 6,          // the strike-back after a countered hit
        COUNTER_PREPARE = 7,  // the counter stance; its "Hit" is the counter's own attack
        CHARGE = 8,           // KI charge
        TRANSFORM = 9,        // to the next power level
        MOVE_UP = 10,
        MOVE_DOWN = 11,
        MOVE_FORWARD = 12,
        MOVE_BACK = 13,
        JUMP_UP = 14,    // not played by the player's states
        JUMP_DOWN = 15,  // not played by the player's states
        ATK_COMBO_0 = 16,
        ATK_COMBO_1 = 17,
        ATK_COMBO_2 = 18,
        ATK_COMBO_3 = 19,
        ATK_COMBO_4 = 20,  // variants of the last combo step
        ATK_COMBO_5 = 21,
        ATK_COMBO_6 = 22,
        SUPER_ATK = 23,       // the super move's strike
        SUPER_ATK_DASH = 24,  // the super move's dash
        NORMAL_SKILL_0 = 25,  // ki blast
        NORMAL_SKILL_1 = 26,
        ULTIMATE_SKILL = 27,  // always played with the ultimate move's own animation name
        HIT_NORMAL_0 = 28,
        HIT_NORMAL_1 = 29,
        HIT_HARD = 30,
        DEAD = 31,
        FALL = 32,
        TELEPORT = 33,
        TELEPORT_ATK_UP = 34,  // the teleport attacks, by the side the attacker appears on
        TELEPORT_ATK_DOWN = 35,
        TELEPORT_ATK_FORWARD = 36,
        TELEPORT_ATK_BACK = 37,
    };

    static constexpr size_t kCount = 38;

    // Animation name of each index, in value order.
    static constexpr std::array<std::string_view, kCount> sAnimationName = {
        "Tranform_2_2",           // WIN
        "Tranform_2_2",           // INTRO
        "idle_3_1",               // IDLE
        "Tranform_2_1",           // PREPARE
        "Tranform_2_2",           // SHOW_UP
        "Block",                  // BLOCK
        "Push",                   // COUNTER
        "Counter_prepare",        // COUNTER_PREPARE
        "buff_power_2_1_2",       // CHARGE
        "Tranform_1_1",           // TRANSFORM
        "Move_Up",                // MOVE_UP
        "Move_Down",              // MOVE_DOWN
        "Move_Forward",           // MOVE_FORWARD
        "Move_Back",              // MOVE_BACK
        "Jump_Up_1_1",            // JUMP_UP
        "Jump_Down_1_1",          // JUMP_DOWN
        "Atk_Combo_0",            // ATK_COMBO_0
        "Atk_Combo_7",            // ATK_COMBO_1
        "Atk_Combo_2",            // ATK_COMBO_2
        "Atk_Combo_3",            // ATK_COMBO_3
        "Atk_Combo_11_da_duoi",   // ATK_COMBO_4
        "Atk_Combo_10_tong_dau",  // ATK_COMBO_5
        "Atk_Combo_6",            // ATK_COMBO_6
        "Atk_Strong_1",           // SUPER_ATK
        "Atk_Strong_Dash",        // SUPER_ATK_DASH
        "Normal_Skill_0",         // NORMAL_SKILL_0
        "Normal_Skill_1",         // NORMAL_SKILL_1
        "Skill_Ultimate_1",       // ULTIMATE_SKILL
        "Hit_Normal_0",           // HIT_NORMAL_0
        "Hit_Normal_1",           // HIT_NORMAL_1
        "Hit_Normal_1",           // HIT_HARD
        "Hit_die",                // DEAD
        "Hit_die",                // FALL
        "Teleport",               // TELEPORT
        "Atk_Combo_1",            // TELEPORT_ATK_UP
        "Atk_Combo_4",            // TELEPORT_ATK_DOWN
        "Atk_Combo_1",            // TELEPORT_ATK_FORWARD
        "Atk_Combo_5",            // TELEPORT_ATK_BACK
    };

    // The symbolic names, in value order, for logs.
    static constexpr std::array<std::string_view, kCount> sIndexName = {
        "WIN",
        "INTRO",
        "IDLE",
        "PREPARE",
        "SHOW_UP",
        "BLOCK",
        "COUNTER",
        "COUNTER_PREPARE",
        "CHARGE",
        "TRANSFORM",
        "MOVE_UP",
        "MOVE_DOWN",
        "MOVE_FORWARD",
        "MOVE_BACK",
        "JUMP_UP",
        "JUMP_DOWN",
        "ATK_COMBO_0",
        "ATK_COMBO_1",
        "ATK_COMBO_2",
        "ATK_COMBO_3",
        "ATK_COMBO_4",
        "ATK_COMBO_5",
        "ATK_COMBO_6",
        "SUPER_ATK",
        "SUPER_ATK_DASH",
        "NORMAL_SKILL_0",
        "NORMAL_SKILL_1",
        "ULTIMATE_SKILL",
        "HIT_NORMAL_0",
        "HIT_NORMAL_1",
        "HIT_HARD",
        "DEAD",
        "FALL",
        "TELEPORT",
        "TELEPORT_ATK_UP",
        "TELEPORT_ATK_DOWN",
        "TELEPORT_ATK_FORWARD",
        "TELEPORT_ATK_BACK",
    };

    // Entry `index` of the name table; empty for a value outside the table.
    static constexpr std::string_view FindAnimationName(eAnimationIndex index) {
        const auto i = static_cast<size_t>(index);
        return i < kCount ? sAnimationName[i] : std::string_view{};
    }

    // "SUPER_ATK_DASH" and so on; "?" for a value outside the table.
    static constexpr std::string_view IndexName(eAnimationIndex index) {
        const auto i = static_cast<size_t>(index);
        return i < kCount ? sIndexName[i] : std::string_view{"?"};
    }
};
