#pragma once
// The ultimate move "S3", a ring: at projectile.timeCreate numProjectile ki blasts burst out at
// once, evenly around the fighter starting toward the opponent, each 5 units from the body and
// flying outward. Ring blasts count their contacts on the fighter (S3UltimateHitCounter): only the
// first two that reach deal damage, each an equal share of the ULTIMATE_MOVE_0 hit. Any report
// ends it; so does endTime.
#include "fighter/states/PlayerUltimateMoveState.h"

class PlayerUltimateMoveS3State : public PlayerUltimateMoveState {
public:
    static constexpr float kRingRadius = 5;  // world units from the body centre where the blasts start

    explicit PlayerUltimateMoveS3State(FighterControl* parent);

    const UltimateMoveS3Data* stateData = nullptr;  // the current level's record; null until LoadData
    bx::GameObject* chargeAura = nullptr;           // the charge aura kept until exit (not auto-destroyed)

    void LoadData() override;
    bool CanEnterState() override;
    void EnterState() override;
    // Any event ends the ring.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    void FireRing();
};
