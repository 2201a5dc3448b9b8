#pragma once
// Registers the player fighter's reaction and end-of-fight states (normal and hard hit, death,
// victory) with a state factory; once at start-up, beside the component registrations:
//
//   RegisterPlayerReactionStates(PlayerStateFactory::Shared());
class PlayerStateFactory;

void RegisterPlayerReactionStates(PlayerStateFactory& factory);
