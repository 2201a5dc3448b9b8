#pragma once
// The hard hit reaction, a knock-down: the fighter is flung away from the attacker with its
// afterimage trail on, bounces off the side walls and the sky, and lies down where it lands.
// From the hit until it lands it is open to the opponent's teleport attack (canBeDashAtk).
#include "fighter/states/PlayerHitReactionState.h"

class PlayerHitHardState : public PlayerHitReactionState {
public:
    explicit PlayerHitHardState(FighterControl* parent);

    void EnterState() override;
    // Another hard hit during the reaction: flung again with the new hitData (the fighter stays
    // open to the teleport attack only if it has not landed yet).
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

private:
    // Bounces off the stage edges the fighter touches while flying into them; lies down on landing.
    void Collide();
};
