#pragma once
// How a computer opponent of one difficulty decides: ranges in world units, rates in percent
// (tested as a uniform draw mod 100 < rate), the delay between actions in seconds.
#include "flow/TableKey.h"
#include "framework/JsonReader.h"

#include <string_view>

struct ConfigAIRecord {
    int id = 0;
    int diffcult = 0;  // a GameDifficult value
    float melee_range = 0;
    float defend_move_range = 0;
    float strong_atk_range = 0;
    int defend_rate = 0;
    int counter_atk_rate = 0;
    int counter_strong_atk_rate = 0;
    int counter_counter_rate = 0;
    int counter_block_rate = 0;
    int block_counter_rate = 0;
    int melee_rate = 0;
    int atk_combo_rate = 0;
    int atk_strong_rate = 0;
    int counter_tate = 0;
    int stop_atk_rate = 0;
    int dash_counter_rate = 0;
    int dash_atk_combo_rate = 0;
    int dash_atk_strong_rate = 0;
    int dash_atk_counter_rate = 0;
    int normal_skill_rate = 0;
    int super_skill_rate = 0;
    int charge_rate = 0;
    int transorm_rate = 0;
    float action_delay = 0;  // seconds

    using KeyField = TableKey (*)(const ConfigAIRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigAIRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};

// The percentage fields in declaration order, for code that walks all of them (content checks).
#define BRAWLIX_AI_RATE_FIELDS(X) \
    X(defend_rate)                \
    X(counter_atk_rate)           \
    X(counter_strong_atk_rate)    \
    X(counter_counter_rate)       \
    X(counter_block_rate)         \
    X(block_counter_rate)         \
    X(melee_rate)                 \
    X(atk_combo_rate)             \
    X(atk_strong_rate)            \
    X(counter_tate)               \
    X(stop_atk_rate)              \
    X(dash_counter_rate)          \
    X(dash_atk_combo_rate)        \
    X(dash_atk_strong_rate)       \
    X(dash_atk_counter_rate)      \
    X(normal_skill_rate)          \
    X(super_skill_rate)           \
    X(charge_rate)                \
    X(transorm_rate)
