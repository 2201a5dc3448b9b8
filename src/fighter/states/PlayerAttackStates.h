#pragma once
// Registers the player fighter's melee attack states (the four combo steps, the super move and
// the counter) with a state factory; once at start-up, beside the basic states:
//
//   RegisterPlayerAttackStates(PlayerStateFactory::Shared());
class BaseCharacter;
class PlayerStateFactory;

void RegisterPlayerAttackStates(PlayerStateFactory& factory);

// The afterimage trail of the fighter on or off; nothing for a fighter without one.
void SetAfterimageTrail(BaseCharacter& fighter, bool on);
