#pragma once
// Registers the game's own component types for templates (the engine registers its own) and
// the player's states with the state factory.
namespace brawlix {

void RegisterGameComponents();

}  // namespace brawlix
