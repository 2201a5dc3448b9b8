#pragma once
// Standing (floating) still, facing the opponent: the hub every other action starts from.
#include "fighter/states/PlayerState.h"

class PlayerIdleState : public PlayerState {
public:
    explicit PlayerIdleState(FighterControl* parent);

    void EnterState() override;
    void ExcuseState() override;
    // Guard, charge, ki blast, combo, move, teleport: the first that applies decides.
    void CheckNextState() override;
};
