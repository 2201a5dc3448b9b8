/*
 * Binds the attack state classes to their kinds, and holds the null-checked afterimage switch that
 * the combo and counter states share.
 */
#include "fighter/states/PlayerAttackStates.h"

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerAtkComboState.h"
#include "fighter/states/PlayerCounterState.h"
#include "fighter/states/PlayerSuperMoveState.h"
#include "platform/skeleton/Afterimage.h"

void RegisterPlayerAttackStates(PlayerStateFactory& factory) {
    // This constructor also takes an int, so the factory's template passes it the combo index; the
    // two below are made from the owner alone.
    factory.Register<PlayerAtkComboState>(PlayerStateKind::AtkCombo);
    factory.Register<PlayerSuperMoveState>(PlayerStateKind::SuperMove);
    factory.Register<PlayerCounterState>(PlayerStateKind::Counter);
}

void SetAfterimageTrail(BaseCharacter& fighter, bool on) {
    if (fighter.SkeletonGhostFX) fighter.SkeletonGhostFX->SetOn(on);
}
