#include "opponent/states/NPCBasicStates.h"

NPCMoveState::NPCMoveState(NpcControl* parent) : NpcTwin(parent) {
    smoothedMovementFactor = kSmoothedMovementFactor;
    moveSpeed = kMoveSpeed;
}

void NPCIdleState::CheckNextState() {
    ai().IdleStateThinking();
}

void NPCMoveState::CheckNextState() {
    ai().MoveStateThinking();
}

void NPCBlockState::ExcuseState() {
    blockTime -= dt();
}

void NPCBlockState::ReloadState(ReloadStateParam* reloadData) {
    PlayerBlockState::ReloadState(reloadData);
    ai().BlockStateThinking();
}

void NPCBlockState::CheckNextState() {
    if (blockTime < 0) ai().EndCurrentTask();
}

void NPCChargeEnergyState::EnterState() {
    const int32_t level = npc().currentPowerLevel;
    PlayerChargeEnergyState::EnterState();
    if (npc().currentPowerLevel <= level) return;
    ++npc().tally.transform;
    // Done: the charge goes on as a plain one, and full KI ends it instead of transforming again.
    if (ai().currentTask == TaskIndex::WantToTransform) ai().CompleteTask();
}

void NPCChargeEnergyState::CheckNextState() {
    ai().ChargeEnergyStateThinking(isMaxKi);
}

void NPCDashState::CheckNextState() {
    if (!stateData || _runStateTime > stateData->endTime) return ai().EndCurrentTask();
    if (_runStateTime > stateData->changeTime) ai().DashAtkThinging();
}

void NPCDashState::ResetDash() {
    BeginTeleport();
    ++npc().tally.teleport;
}

void NPCNormalMoveState::CheckNextState() {
    const float endTime = stateData ? stateData->endTime : 0.0f;
    if (_runStateTime > endTime) ai().NormalMoveThinging();
}

void NPCNormalMoveState::ResetMove() {
    // The shared exit switches hands; the entry pays, faces, sounds, plays and starts the clock.
    ExitState();
    EnterState();
    ++npc().tally.kiShot;
}
