/*
 * Binds the basic state classes to their kinds, so that the factory makes them in place of a
 * NullState. PlayerControl.h is included because the makers pass a PlayerControl*, which converts
 * to the FighterControl* of the state constructors only when the full class is known.
 */
#include "fighter/states/PlayerBasicStates.h"

#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerBlockState.h"
#include "fighter/states/PlayerChargeEnergyState.h"
#include "fighter/states/PlayerDashState.h"
#include "fighter/states/PlayerIdleState.h"
#include "fighter/states/PlayerMoveState.h"
#include "fighter/states/PlayerNormalMoveState.h"

void RegisterPlayerBasicStates(PlayerStateFactory& factory) {
    factory.Register<PlayerIdleState>(PlayerStateKind::Idle);
    factory.Register<PlayerMoveState>(PlayerStateKind::Move);
    factory.Register<PlayerNormalMoveState>(PlayerStateKind::NormalMove);
    factory.Register<PlayerDashState>(PlayerStateKind::Dash);
    factory.Register<PlayerBlockState>(PlayerStateKind::Block);
    factory.Register<PlayerChargeEnergyState>(PlayerStateKind::ChargeEnergy);
}
