#pragma once
// The teleport: vanish, reappear next to an opponent that is open to it (knocked back hard, or
// charging an ultimate move) and strike. Costs the record's KI; after changeTime another teleport
// may be chained, which costs again.
#include "fighter/data/StateData.h"
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerDashState : public PlayerState {
public:
    explicit PlayerDashState(FighterControl* parent);

    const DashStateData* stateData = nullptr;  // the current level's record; null until LoadData
    float _runStateTime = 0;                   // seconds since the teleport began
    bool isAtk = false;                        // reappeared and striking

    void LoadData() override;
    // The opponent is open to it (canBeDashAtk) and KI covers the cost.
    bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    // Idle after endTime; a chained teleport after changeTime.
    void CheckNextState() override;

    // Where a teleport with the drawn offset lands beside the opponent at opponentPos: inside
    // the stage, and on the opponent's other side on an axis where the offset would leave it.
    bx::Vec3 LandingPoint(bx::Vec3 opponentPos, bx::Vec2 offset) const;

protected:
    // The entry steps; a chained teleport repeats them in place.
    void BeginTeleport();

private:
    void Reappear();
};
