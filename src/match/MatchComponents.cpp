/*
 * Ties the type names written in templates to the component classes, so that a template can ask
 * for a component by its string.
 */
#include "match/MatchComponents.h"

#include "match/BoosterDialog.h"
#include "match/Hub.h"
#include "match/InGameGUI.h"
#include "match/LoadBattle.h"
#include "match/MapInfo.h"
#include "match/PauseMenu.h"
#include "match/PauseMenuOpener.h"
#include "match/PrepareFightMenu.h"
#include "match/RewardMenu.h"
#include "match/SelectFighterMenu.h"
#include "match/SelectModeMenu.h"
#include "match/SettingMenu.h"
#include "match/TournamentRewardMenu.h"
#include "match/TwoPlayerResultMenu.h"
#include "match/TwoPlayerSelectMenu.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterMatchComponents(bx::ComponentRegistry& registry) {
    // The string is the key templates use and is separate from the class name: a class can be
    // renamed freely, but a changed string no longer matches the templates that carry the old one.
    registry.Register<MapInfo>("MapInfo");
    registry.Register<Hub>("Hub");
    registry.Register<InGameGUI>("InGameGUI");
    registry.Register<LoadBattle>("LoadBattle");
    registry.Register<PauseMenu>("PauseMenu");
    registry.Register<PauseMenuOpener>("PauseMenuOpener");
    registry.Register<RewardMenu>("RewardMenu");
    registry.Register<SelectModeMenu>("SelectModeMenu");
    // This key comes from the class's own constant, so code that uses the constant stays in step
    // with the registration.
    registry.Register<TournamentRewardMenu>(TournamentRewardMenu::kIdentifier);
    registry.Register<TwoPlayerSelectMenu>("TwoPlayerSelectMenu");
    registry.Register<TwoPlayerResultMenu>("TwoPlayerResultMenu");
    registry.Register<PrepareFightMenu>("PrepareFightMenu");
    registry.Register<SelectFighterMenu>("SelectFighterMenu");
    registry.Register<SettingMenu>("SettingMenu");
    registry.Register<BoosterDialog>("BoosterDialog");
}
