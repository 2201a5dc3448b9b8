#pragma once
// The guard, held with BLOCK. The fighter neither moves nor turns while guarding, except to face
// a hit that reaches it.
#include "fighter/states/PlayerState.h"

class PlayerBlockState : public PlayerState {
public:
    explicit PlayerBlockState(FighterControl* parent);

    void EnterState() override;
    // A hit reached the guard (any parameter): turn to face the attacker.
    void ReloadState(ReloadStateParam* reloadData) override;
    // Idle once BLOCK is let go.
    void CheckNextState() override;
};
