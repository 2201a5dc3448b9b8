/*
 * Ties each of four PlayerStateKind values to the class that implements it, so that an ultimate
 * move can be asked of the factory by kind alone; a kind and its class have to change together
 * here.
 */
#include "fighter/states/PlayerUltimateStates.h"

#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerUltimateMoveS1State.h"
#include "fighter/states/PlayerUltimateMoveS2State.h"
#include "fighter/states/PlayerUltimateMoveS3State.h"
#include "fighter/states/PlayerUltimateMoveState.h"

void RegisterPlayerUltimateStates(PlayerStateFactory& factory) {
    factory.Register<PlayerUltimateMoveState>(PlayerStateKind::UltimateMove);
    factory.Register<PlayerUltimateMoveS1State>(PlayerStateKind::UltimateMoveS1);
    factory.Register<PlayerUltimateMoveS2State>(PlayerStateKind::UltimateMoveS2);
    factory.Register<PlayerUltimateMoveS3State>(PlayerStateKind::UltimateMoveS3);
}
