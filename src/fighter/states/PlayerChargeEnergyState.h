#pragma once
// Charging KI with CHARGE held, after a short start-up. Entered at full KI it transforms the
// fighter to its next power level instead (one level per press, for kTransformKiCost), and at
// full KI on the last level it only stands. Also the gateway to the counter, the super move and
// the ultimate move.
#include "fighter/states/PlayerState.h"

class PlayerChargeEnergyState : public PlayerState {
public:
    // KI points a transformation takes.
    static constexpr float kTransformKiCost = 50.0f;

    explicit PlayerChargeEnergyState(FighterControl* parent);

    bool isActiveCharge = false;  // the start-up is over and KI is flowing in
    float waitTime = 0;           // seconds left of the start-up or the transformation
    bool isMaxKi = false;         // full KI reached (or entered at full KI on the last level)

    void EnterState() override;
    void ExcuseState() override;
    // Counter, ultimate move, super move; stays while CHARGE is held or the start-up runs.
    void CheckNextState() override;
    // Both auras off.
    void ExitState() override;

private:
    void StartCharging();
};
