#pragma once
// Registers the player fighter's basic action states (idle, move, ki blast, teleport, guard, KI
// charge) with a state factory; once at start-up, beside the component registrations:
//
//   RegisterPlayerBasicStates(PlayerStateFactory::Shared());
class PlayerStateFactory;

void RegisterPlayerBasicStates(PlayerStateFactory& factory);
