/*
 * Ties four state kinds to their classes, so the given factory can make each by kind.
 */
#include "fighter/states/PlayerReactionStates.h"

#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerDeadState.h"
#include "fighter/states/PlayerHitHardState.h"
#include "fighter/states/PlayerHitNormalState.h"
#include "fighter/states/PlayerWinState.h"

void RegisterPlayerReactionStates(PlayerStateFactory& factory) {
    factory.Register<PlayerHitNormalState>(PlayerStateKind::HitNormal);
    factory.Register<PlayerHitHardState>(PlayerStateKind::HitHard);
    factory.Register<PlayerDeadState>(PlayerStateKind::Dead);
    factory.Register<PlayerWinState>(PlayerStateKind::Win);
}
