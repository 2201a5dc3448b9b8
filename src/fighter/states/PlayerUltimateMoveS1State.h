#pragma once
// The ultimate move "S1", a charged beam: on the first frame the beam appears at the hands,
// pointed at the opponent, and holds still while the fighter charges; at projectile.timeCreate it
// starts to grow. Its report and its contest are the default kind's. Interrupted before the beam
// starts (a hit), the beam still fires when the state exits, unless the hit killed the fighter.
#include "fighter/states/PlayerUltimateMoveState.h"

class PlayerUltimateMoveS1State : public PlayerUltimateMoveState {
public:
    explicit PlayerUltimateMoveS1State(FighterControl* parent);

    const UltimateMoveS1Data* stateData = nullptr;  // the current level's record; null until LoadData
    bool mIsStartSkill = false;                     // the beam has started to grow
    bx::GameObject* beam = nullptr;                 // the beam of this visit while the state keeps it

    void LoadData() override;
    bool CanEnterState() override;
    void EnterState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    void ShowBeam();
    void StartBeam();
};
