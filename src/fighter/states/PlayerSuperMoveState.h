#pragma once
// The super move: a dash strike at the opponent with the afterimage trail, and, when the dash
// connects, a follow-up strike. Entered from the KI charge with ATK.
#include "fighter/data/StateData.h"
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerSuperMoveState : public PlayerState {
public:
    explicit PlayerSuperMoveState(FighterControl* parent);

    float _runStateTime = 0;                   // seconds since entry, or since the dash connected
    float _pushSpeed = 0;                      // dash speed now, world units per second
    bx::Vec2 _atkDirection{};                  // dash direction, unit
    bool _isHitOP = false;                     // the dash strike connected: the follow-up plays
    const SuperMoveData* stateData = nullptr;  // the current level's record; null until LoadData

    void LoadData() override;
    void EnterState() override;
    // Null from hitOpponent: the dash strike connected. Other events (a guarded follow-up
    // reports one) change nothing.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    // Idle after endMoveTime when the dash missed, endAtkTime after the connect when it hit.
    void CheckNextState() override;
    void ExitState() override;

private:
    static const SuperMoveData kNoRecord;  // a fighter without levels: the move ends at once
};
