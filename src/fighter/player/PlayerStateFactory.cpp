/*
 * Keeps one maker for each kind of state and builds a fighter's states on request, falling back to
 * an inert one.
 */
#include "fighter/player/PlayerStateFactory.h"

#include "fighter/player/PlayerControl.h"
#include "fighter/states/NullState.h"

PlayerStateFactory& PlayerStateFactory::Shared() {
    static PlayerStateFactory factory;
    return factory;
}

void PlayerStateFactory::Register(PlayerStateKind kind, Maker maker) {
    // A later registration for the same kind replaces the earlier one.
    makers_[static_cast<size_t>(kind)] = std::move(maker);
}

bool PlayerStateFactory::Has(PlayerStateKind kind) const {
    return static_cast<bool>(makers_[static_cast<size_t>(kind)]);
}

std::unique_ptr<BasicState> PlayerStateFactory::Make(PlayerStateKind kind, PlayerControl& owner,
                                                     int comboIndex) const {
    const Maker& maker = makers_[static_cast<size_t>(kind)];
    std::unique_ptr<BasicState> state = maker ? maker(owner, comboIndex) : nullptr;
    // Covers both a kind with no maker and a maker that returns null, so callers need no null
    // check.
    if (!state) state = std::make_unique<NullState>(&owner);
    return state;
}

PlayerStateKind PlayerStateFactory::UltimateKindFor(std::string_view ultimateCustom) {
    if (ultimateCustom == "S1") return PlayerStateKind::UltimateMoveS1;
    if (ultimateCustom == "S2") return PlayerStateKind::UltimateMoveS2;
    if (ultimateCustom == "S3") return PlayerStateKind::UltimateMoveS3;
    // The comparisons are exact, so "s1" ends here too.
    return PlayerStateKind::UltimateMove;
}
