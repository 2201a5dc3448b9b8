#pragma once
// The ultimate move "S2", a barrage: numProjectile ki blasts spread evenly from projectile.timeCreate
// to endTime (the last one due at endTime is not fired: the state ends on that frame), each from
// the hand with, when randomPos is set, its height scattered, each dealing an equal share of the
// ULTIMATE_MOVE_0 hit. Any report ends it; so does endTime.
#include "fighter/states/PlayerUltimateMoveState.h"

class PlayerUltimateMoveS2State : public PlayerUltimateMoveState {
public:
    // The scatter of a shot's height: the offset's y times a factor drawn from this range.
    static constexpr float kScatterLow = -1.0f, kScatterHigh = 2.0f;

    explicit PlayerUltimateMoveS2State(FighterControl* parent);

    const UltimateMoveS2Data* stateData = nullptr;  // the current level's record; null until LoadData
    int32_t mNumSpawnedProjectile = 0;              // shots fired this visit
    float mDeltaTime = 0;                           // seconds between two shots
    bx::GameObject* chargeAura = nullptr;           // the charge aura kept until exit (not auto-destroyed)

    void LoadData() override;
    bool CanEnterState() override;
    void EnterState() override;
    // Any event ends the barrage.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    void FireShot();
};
