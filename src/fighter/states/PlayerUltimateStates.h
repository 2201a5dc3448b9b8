#pragma once
// Registers the player fighter's four ultimate-move kinds (default, S1, S2, S3) with a state
// factory; once at start-up, beside the other state registrations:
//
//   RegisterPlayerUltimateStates(PlayerStateFactory::Shared());
class PlayerStateFactory;

void RegisterPlayerUltimateStates(PlayerStateFactory& factory);
