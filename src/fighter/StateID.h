#pragma once
// The identity each state object reports; the opponent's AI reacts to these numbers.
#include <cstdint>
#include <string_view>

enum class StateID : int32_t {
    NullStateID = 0,  // no behaviour: before the fight starts, and the dead and win states
    IdleStateID = 1,
    MoveStateID = 2,
    BlockStateID = 3,         // guard
    ChargeEnergyStateID = 4,  // KI charge, also leads to transformations
    DashStateID = 5,          // teleport next to the opponent
    AtkComboStateID = 6,      // every step of the melee combo
    SuperMoveStateID = 7,
    NormalMoveStateID = 8,  // ki blast
    CounterStateID = 9,
    UltimateMoveStateID = 10,  // every kind of ultimate move
    HitNormalStateID = 11,
    HitHardStateID = 12,
};

// "IdleStateID" and so on; "?" for a value outside the list (for logs).
std::string_view ToString(StateID id);
