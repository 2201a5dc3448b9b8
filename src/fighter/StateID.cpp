/*
 * Names a state by using its numeric id as a table index, so the names must stand in the enum's
 * order.
 */
#include "fighter/StateID.h"

#include <array>

std::string_view ToString(StateID id) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "NullStateID",         "IdleStateID",    "MoveStateID",         "BlockStateID",
        "ChargeEnergyStateID", "DashStateID",    "AtkComboStateID",     "SuperMoveStateID",
        "NormalMoveStateID",   "CounterStateID", "UltimateMoveStateID", "HitNormalStateID",
        "HitHardStateID"};
    const auto i = static_cast<int32_t>(id);
    // Ids outside 0..12, negatives included, give "?"; 12 gives "HitHardStateID".
    return i >= 0 && i < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(i)] : "?";
}
