#pragma once
// The numbers one computer opponent decides by: ranges in world units (compared with the distance
// between the two fighters), rates in percent (tested as a uniform draw mod 100 < rate), the delay
// before an attack in seconds. The AI table's rows (ConfigAIRecord, in flow/) are these fields with
// the table's key glue; the struct lives here, below the game flow, so the AI can hold one.
struct AIParam {
    int id = 0;
    int diffcult = 0;             // a GameDifficult value
    float melee_range = 0;        // world units: near/far split, striking distance of combo and counter
    float defend_move_range = 0;  // world units: alerts are answered within it; a charging AI turns to melee
    float strong_atk_range = 0;   // world units: striking distance of the super move's dash
    int defend_rate = 0;
    int counter_atk_rate = 0;
    int counter_strong_atk_rate = 0;
    int counter_counter_rate = 0;
    int counter_block_rate = 0;
    int block_counter_rate = 0;
    int melee_rate = 0;
    int atk_combo_rate = 0;
    int atk_strong_rate = 0;
    int counter_tate = 0;  // not read: the counter's share of melee is what combo and strong leave
    int stop_atk_rate = 0;
    int dash_counter_rate = 0;
    int dash_atk_combo_rate = 0;
    int dash_atk_strong_rate = 0;
    int dash_atk_counter_rate = 0;
    int normal_skill_rate = 0;
    int super_skill_rate = 0;
    int charge_rate = 0;
    int transorm_rate = 0;
    float action_delay = 0;  // seconds before a strong attack or counter starts (at most 0.5 for a combo)

    // The parameter set of an opponent handed no record: ranges and delay only, every rate 0, so
    // it only charges and transforms.
    static constexpr AIParam Defaults() {
        AIParam p;
        p.melee_range = 70;
        p.defend_move_range = 100;
        p.strong_atk_range = 100;
        p.action_delay = 0.1f;
        return p;
    }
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
