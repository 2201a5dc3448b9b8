#pragma once
// The two scenes a match goes between: the battle scene (the HUD and the match manager, which
// builds the rest at its first frame) and, until the menus exist, a placeholder menu scene with
// the game's title: Enter fights the same match again, Esc quits.
namespace bx {
class World;
}

void RegisterMatchScenes(bx::World& world);
void BuildBattleScene(bx::World& world);
void BuildPlaceholderMenuScene(bx::World& world);
// Applies the game manager's last choices again and enters the battle through the loading overlay.
void EnterMatch(bx::World& world);
