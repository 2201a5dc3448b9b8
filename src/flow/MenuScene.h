#pragma once
// The scenes of the whole game: the boot scene, the menu scene (pushes the game manager's
// defaultMenu once loaded, with the roster standing behind the menus) and the match's scenes.
namespace bx {
class World;
}

void RegisterGameScenes(bx::World& world);
void BuildBootScene(bx::World& world);
void BuildMenuScene(bx::World& world);
