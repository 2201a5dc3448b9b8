#pragma once
// The normal hit reaction: the fighter flinches (a vertical or horizontal hit has its own
// animation) and is pushed away from the attacker. A further hit restarts it in place.
#include "fighter/states/PlayerHitReactionState.h"

class PlayerHitNormalState : public PlayerHitReactionState {
public:
    explicit PlayerHitNormalState(FighterControl* parent);

    void EnterState() override;
    // Another normal (or broken) hit during the reaction: start over with the new hitData.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;

private:
    void Begin();
};
