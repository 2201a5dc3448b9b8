#pragma once
// Registers the game's own component types for templates (the engine registers its own).
namespace brawlix {

void RegisterGameComponents();

}  // namespace brawlix
