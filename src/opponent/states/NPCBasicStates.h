#pragma once
// The opponent's twins of the basic action states: idle, move, guard, KI charge, teleport and ki
// shot. Each runs its shared state and asks the AI where the player's reads the controls.
#include "fighter/states/PlayerBlockState.h"
#include "fighter/states/PlayerChargeEnergyState.h"
#include "fighter/states/PlayerDashState.h"
#include "fighter/states/PlayerIdleState.h"
#include "fighter/states/PlayerMoveState.h"
#include "fighter/states/PlayerNormalMoveState.h"
#include "opponent/states/NpcTwin.h"
#include "platform/core/Math.h"

class NPCIdleState : public NpcTwin<PlayerIdleState> {
public:
    explicit NPCIdleState(NpcControl* parent) : NpcTwin(parent) {}
    // Every way out of idle is the AI's.
    void CheckNextState() override;
};

class NPCMoveState : public NpcTwin<PlayerMoveState> {
public:
    static constexpr float kSmoothedMovementFactor = 20;
    static constexpr bx::Vec2 kMoveSpeed{150, 100};  // until LoadData takes the level's

    explicit NPCMoveState(NpcControl* parent);

    bx::Vec2 moveDirection{};  // where the AI steers, components in -1..1

    // Keeps the velocity it had (the player's twin takes the controller's on entry).
    void EnterState() override {}
    void CheckNextState() override;

protected:
    bx::Vec2 MoveInput() const override { return moveDirection; }
};

class NPCBlockState : public NpcTwin<PlayerBlockState> {
public:
    explicit NPCBlockState(NpcControl* parent) : NpcTwin(parent) {}

    float blockTime = 0;  // seconds of guard left; only grows through SetBlockTime

    void SetBlockTime(float t) { blockTime = blockTime > t ? blockTime : t; }
    void ExcuseState() override;
    // A hit reached the guard: face it, then the AI may strike back.
    void ReloadState(ReloadStateParam* reloadData) override;
    // The task ends once the guard time has run out.
    void CheckNextState() override;
};

class NPCChargeEnergyState : public NpcTwin<PlayerChargeEnergyState> {
public:
    explicit NPCChargeEnergyState(NpcControl* parent) : NpcTwin(parent) {}
    // As the shared state (a transformation at full KI); the tally counts it.
    void EnterState() override;
    void CheckNextState() override;
};

class NPCDashState : public NpcTwin<PlayerDashState> {
public:
    explicit NPCDashState(NpcControl* parent) : NpcTwin(parent) {}
    // The task ends after endTime; after changeTime the AI may chain another teleport.
    void CheckNextState() override;
    // Another teleport from inside the dash, paying its KI again.
    void ResetDash();
};

class NPCNormalMoveState : public NpcTwin<PlayerNormalMoveState> {
public:
    explicit NPCNormalMoveState(NpcControl* parent) : NpcTwin(parent) {}
    // At endTime the AI decides: another shot or the end of the task.
    void CheckNextState() override;
    // Another shot from the other hand, paying its KI again.
    void ResetMove();
};
