/*
 * Connects the game's classes to the names that templates use for them, and the fighter states to
 * their factory. The work is split by subsystem: each RegisterXxx function adds its own group to
 * one shared registry, while the menus are added here directly.
 */
#include "flow/GameComponents.h"

#include "fighter/animation/FighterAnimationComponents.h"
#include "fighter/hit/FighterHitComponents.h"
#include "fighter/movement/FighterMovementComponents.h"
#include "fighter/player/PlayerComponents.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerAttackStates.h"
#include "fighter/states/PlayerBasicStates.h"
#include "fighter/states/PlayerReactionStates.h"
#include "fighter/states/PlayerUltimateStates.h"
#include "flow/BuyFighterDialog.h"
#include "flow/CasinoMenu.h"
#include "flow/CollectionMenu.h"
#include "flow/DailyTaskPanel.h"
#include "flow/MainMenu.h"
#include "flow/TournamentMainMenu.h"
#include "match/MatchComponents.h"
#include "opponent/OpponentComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "skills/camera/CameraComponents.h"
#include "skills/effects/EffectComponents.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/ProjectileComponents.h"
#include "skills/stage/StageComponents.h"
#include "ui/UIComponents.h"

namespace brawlix {

// A new component of a listed subsystem belongs in that subsystem's own function; a new menu needs
// its own line here. Call this before building templates that use these types.
void RegisterGameComponents() {
    bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
    RegisterFighterMovementComponents(registry);
    RegisterFighterAnimationComponents(registry);
    RegisterFighterHitComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterOpponentComponents(registry);
    RegisterEffectComponents(registry);
    RegisterProjectileComponents(registry);
    RegisterBeamComponents(registry);
    RegisterCameraComponents(registry);
    RegisterStageComponents(registry);
    RegisterMatchComponents(registry);
    RegisterUIComponents(registry);
    // Types with a kIdentifier reuse that constant, so the name has one definition. The two panels
    // registered by literal must keep the spelling that refers to them elsewhere.
    registry.Register<MainMenu>(MainMenu::kIdentifier);
    registry.Register<CollectionMenu>(CollectionMenu::kIdentifier);
    registry.Register<CasinoMenu>(CasinoMenu::kIdentifier);
    registry.Register<BuyFighterDialog>("BuyFighterDialog");
    registry.Register<DailyTaskPanel>("DailyTaskPanel");
    registry.Register<TournamentMainMenu>(TournamentMainMenu::kIdentifier);
    // States go to PlayerStateFactory, a separate shared object, so the component registry plays
    // no part here.
    RegisterPlayerBasicStates(PlayerStateFactory::Shared());
    RegisterPlayerAttackStates(PlayerStateFactory::Shared());
    RegisterPlayerReactionStates(PlayerStateFactory::Shared());
    RegisterPlayerUltimateStates(PlayerStateFactory::Shared());
}

}  // namespace brawlix
