#pragma once
// The ultimate move "S1", a charged beam: on the first frame the beam appears at the hands,
// pointed at the opponent, and holds still while the fighter charges; at projectile.timeCreate it
// starts to grow. Its report and its contest are the default kind's. Interrupted before the beam
// starts (a hit), the beam still fires when the state exits, unless the hit killed the fighter.
#include "fighter/states/PlayerUltimateMoveState.h"
#include "platform/core/Handle.h"

class PlayerUltimateMoveS1State : public PlayerUltimateMoveState {
public:
    // Beams made ahead: a visit cut short fires its beam, which flies on by itself for the
    // template's lifetime, so the next visit's beam may be out beside it. One such beam at a time
    // (a later one sent off replaces it), so two always suffice.
    static constexpr int kBeamPreload = 2;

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
    // Sends the cut-short visit's beam off by itself, calling back the one sent off before.
    void SendOff();

    bx::ObjectHandle flownOn_{};  // the beam last sent off by itself, for the use flownOnTake_
    uint32_t flownOnTake_ = 0;
};
