/*
 * Decides what the computer fighter does next. One purpose at a time is held in currentTask: idle
 * thinking picks it from distance, KI and percentage rolls against aiParam, then turns it into a
 * state change on the NpcControl, at once or after a delay. The other thinking methods carry that
 * task on from inside a state, or end it and return to idle, where the next one is picked. Alerts
 * are flags that moving and charging answer before going on. InitData must run first: without
 * _parent no thinking is done.
 */
#include "opponent/AIControl.h"

#include <algorithm>

#include "fighter/StateID.h"
#include "opponent/NpcControl.h"
#include "opponent/states/NPCBasicStates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

// The names stand in the enum's order, since the value itself is the index; a new task needs its
// name at the same place.
std::string_view ToString(TaskIndex task) {
    static constexpr std::string_view kNames[kTaskCount] = {"None",
                                                            "WantToAtk",
                                                            "WantToStrongAtk",
                                                            "WantToCounter",
                                                            "WantToUltimateMove",
                                                            "WantToTransform",
                                                            "WantToChargeEnergy",
                                                            "WantToNormalMove"};
    const auto i = static_cast<int32_t>(task);
    return i >= 0 && i < kTaskCount ? kNames[i] : "?";
}

// ---- Set-up -------------------------------------------------------------------------------------

void AIControl::InitData(const AIParam* record) {
    // The control may sit on this object or on one above it; the nearest one going up wins.
    _parent = GetComponent<NpcControl>();
    if (!_parent) {
        for (bx::GameObject* o = gameObject().parent(); o && !_parent; o = o->parent())
            _parent = o->GetComponent<NpcControl>();
    }
    _mTrans = &gameObject();
    currentTask = TaskIndex::None;
    if (record) {
        // Copied, so the record handed in need not outlive this call.
        aiParam = *record;
    } else {
        aiParam = AIParam::Defaults();
        bx::log::Get("opponent")
            .error("{}: AIControl.aiParam: no AI-table record handed in; the defaults (every rate 0) decide",
                   gameObject().name());
    }
}

// ---- Small steps ----------------------------------------------------------------------------------

bool AIControl::Roll(int rate) {
    // The draw is reduced to 0-99, so a rate of 30 passes for 0 to 29, a rate of 0 never passes
    // and 100 always does.
    const int r = world().random().Range(0, 10000) % 100;
    return r < rate;
}

// With no opponent the distance is 0, which the range tests below read as standing right next to
// it.
float AIControl::GetOpDistance() const {
    if (!_parent || !_parent->_oppenent || !_mTrans) return 0;
    return (_parent->_oppenent->gameObject().position() - _mTrans->position()).Length();
}

bool AIControl::IsTutorial() const {
    return _parent && _parent->Rules().IsTutorialMatch();
}

// Idle thinking stops on this, so a training partner picks no task of its own unless
// actsInTraining is set.
bool AIControl::IsTraining() const {
    return _parent && _parent->isTraining() && !actsInTraining;
}

bool AIControl::CanEnter(BasicState* state) const {
    return FighterControl::IsPlayable(state) && state->CanEnterState();
}

// Once the win state is current, nothing here leads out of it. A refused change is silent, so
// callers cannot tell that it did not happen.
void AIControl::GoTo(BasicState* next) {
    if (!_parent || !FighterControl::IsPlayable(next)) return;
    if (_parent->currentState == _parent->winState.get()) return;
    _parent->ChangeState(next);
}

void AIControl::GuardFor(float seconds) {
    if (!_parent || !_parent->npcBlockState) return;
    // The time is set before the change, so the block state already has it when it is entered.
    _parent->npcBlockState->SetBlockTime(seconds);
    GoTo(_parent->npcBlockState);
}

// ---- Delayed change -------------------------------------------------------------------------------

void AIControl::DelayChange(BasicState* next, float delay) {
    if (!FighterControl::IsPlayable(next)) return;
    isChangingState = true;
    pendingState = next;
    // A finished or stopped change leaves mCurrentDelay below zero, which makes the minimum
    // negative, and the next line then takes the new delay whole. With 0.2 still left and 0.5
    // asked for, 0.2 would stand.
    mCurrentDelay = std::min(mCurrentDelay, delay);
    if (mCurrentDelay < 0) mCurrentDelay = delay;
    pendingChange = StartRoutine(ExecuteState(next));
}

bx::Routine AIControl::ExecuteState(BasicState* next) {
    // The wait comes before the test, so even a delay of 0 takes one step.
    do {
        co_await bx::WaitForSeconds{kDelayStep};
        mCurrentDelay -= kDelayStep;
    } while (mCurrentDelay >= 0);
    // Cleared before the change: thinking called while the new state is being entered would
    // otherwise return at once, as if a change were still pending.
    isChangingState = false;
    pendingState = nullptr;
    pendingChange = {};
    GoTo(next);
}

// ---- Tasks ----------------------------------------------------------------------------------------

void AIControl::ForceChangeTask(TaskIndex task) {
    // In the tutorial a strong attack becomes a plain combo, whoever asked for it.
    if (IsTutorial() && task == TaskIndex::WantToStrongAtk) task = TaskIndex::WantToAtk;
    currentTask = task;
    // The task is not carried out here. Idle thinking finds it set and starts the matching state,
    // or the approach to it.
    if (_parent) GoTo(_parent->idleState.get());
}

void AIControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    if (_parent) GoTo(_parent->idleState.get());
}

// Drops the task and any pending change but leaves the fighter in its current state, unlike
// EndCurrentTask.
void AIControl::ForceStopTask() {
    currentTask = TaskIndex::None;
    if (isChangingState) StopRoutine(pendingChange);
    isChangingState = false;
    pendingChange = {};
    pendingState = nullptr;
    // A stopped change leaves no remainder behind to cut the next one short.
    mCurrentDelay = -1;
    // With no pause left, the next idle thinking may choose a task straight away.
    mChoiceDelay = 0;
}

TaskIndex AIControl::ChooseMeleeTask() {
    if (IsTutorial()) return TaskIndex::WantToAtk;
    // One draw is split between three attacks. With a combo rate of 50 and a strong rate of 30,
    // 0-49 is a combo, 50-79 a strong attack and 80-99 a counter. The counter takes what is left,
    // so it has no rate here, and gets nothing once the two add up to 100.
    const int r = world().random().Range(0, 10000) % 100;
    if (r < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
    if (r < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
    return TaskIndex::WantToCounter;
}

// ---- Alerts ---------------------------------------------------------------------------------------

void AIControl::Alert(int32_t stateID) {
    switch (static_cast<StateID>(stateID)) {
        case StateID::AtkComboStateID:
            alertAtkCombo = true;
            break;
        case StateID::SuperMoveStateID:
            alertAtkStrong = true;
            break;
        case StateID::NormalMoveStateID:
            alertNormalMove = true;
            break;
        case StateID::CounterStateID:
            alertCounter = true;
            break;
        default:
            break;
    }
}

// Reacting does not clear the flags, so an alert that failed its roll can be rolled again at the
// next thinking until this is called.
void AIControl::ResetAlertData() {
    alertNormalMove = alertUltimateMove = alertAtkCombo = alertAtkStrong = alertCounter = false;
}

// Counts the answer and returns true, so a reaction can count and report in one statement. It
// needs _parent, which the callers of ReactToAlerts have tested.
bool AIControl::Answered() {
    ++_parent->tally.answer;
    return true;
}

// Returns true when an alert was answered, and the caller must then stop thinking, as the state or
// task has changed. The first roll that passes wins; a failed one falls through to the next
// answer. Flags and ranges are tested ahead of Roll, so no random number is drawn for an alert
// that does not apply.
bool AIControl::ReactToAlerts() {
    if (alertNormalMove && Roll(aiParam.defend_rate)) {
        GuardFor(kGuardKiShot);
        return Answered();
    }
    if (alertUltimateMove) {
        if (CanEnter(_parent->dashState.get()) && Roll(aiParam.dash_counter_rate)) {
            GoTo(_parent->dashState.get());
            return Answered();
        }
        if (Roll(aiParam.defend_rate)) {
            GuardFor(kGuardUltimate);
            return Answered();
        }
        if (CanEnter(_parent->ultimateMoveState.get()) && Roll(aiParam.super_skill_rate)) {
            ForceChangeTask(TaskIndex::WantToUltimateMove);
            return Answered();
        }
    }
    const float d = GetOpDistance();
    // The three close attacks are answered only within this range; the two alerts above count at
    // any distance.
    const bool near = d < aiParam.defend_move_range;
    if (alertAtkCombo && near && Roll(aiParam.counter_atk_rate)) {
        GuardFor(kGuardCombo);
        return Answered();
    }
    if (alertAtkStrong && near && Roll(aiParam.counter_strong_atk_rate)) {
        ForceChangeTask(TaskIndex::WantToAtk);
        return Answered();
    }
    if (alertCounter && near && Roll(aiParam.counter_counter_rate)) {
        ForceChangeTask(TaskIndex::WantToStrongAtk);
        return Answered();
    }
    return false;
}

// ---- Thinking -------------------------------------------------------------------------------------

void AIControl::GetNewTask() {
    // Returning here sets no pause, so the tutorial rolls again at the next idle thinking.
    if (IsTutorial() && Roll(kTutorialIdleRate)) return;
    currentTask = NewTask();
    // Choosing nothing costs a pause of action_delay before the next choice.
    if (currentTask == TaskIndex::None) mChoiceDelay = aiParam.action_delay;
}

// The order of the tests is part of the odds, as each roll only gets what the earlier ones left.
// Far away, at the highest power level and with plenty of KI, rates of 20 for the ultimate, 50 for
// melee and 40 for the ki shot give 20 %, 40 % and 16 %, and no task in the other 24 %.
TaskIndex AIControl::NewTask() {
    NpcControl& self = *_parent;
    const BaseCharacter* player = self._oppenent;
    const float d = GetOpDistance();
    if (self.IsMaxKi() && !self.isMaxPowerLevel()) {
        // A player already at the highest power level makes the transformation certain; otherwise
        // it is a roll.
        if (Roll(aiParam.transorm_rate) || (player && player->isMaxPowerLevel()))
            return TaskIndex::WantToTransform;
    }
    if (d > aiParam.melee_range) {
        if (self.KI() < kLowKi) return TaskIndex::WantToChargeEnergy;
        if (self.KI() < kFullishKi && Roll(aiParam.charge_rate)) return TaskIndex::WantToChargeEnergy;
        if (!self.isMaxPowerLevel() && Roll(aiParam.transorm_rate)) return TaskIndex::WantToTransform;
        // Tested ahead of melee: after melee the ultimate's share would shrink as the melee rate
        // grows, and the hardest computers would launch it least.
        if (Roll(aiParam.super_skill_rate)) return TaskIndex::WantToUltimateMove;
    }
    if (Roll(aiParam.melee_rate)) return ChooseMeleeTask();
    // Within melee range a failed melee roll means waiting: the ki shot below is for a distance
    // only.
    if (d <= aiParam.melee_range) return TaskIndex::None;
    if (Roll(aiParam.normal_skill_rate)) return TaskIndex::WantToNormalMove;
    return TaskIndex::None;
}

void AIControl::IdleStateThinking() {
    if (!_parent || IsTraining() || isChangingState) return;
    NpcControl& self = *_parent;
    if (self._oppenent && self._oppenent->isDead()) return GoTo(self.winState.get());
    if (currentTask == TaskIndex::None) {
        if (mChoiceDelay > 0) {
            mChoiceDelay -= world().time().deltaTime;
            return;
        }
        // Only chooses; the task is acted on at the next idle thinking.
        return GetNewTask();
    }
    const float d = GetOpDistance();
    switch (currentTask) {
        case TaskIndex::WantToAtk:
            if (d < aiParam.melee_range)
                return DelayChange(self.atkComboState[0].get(),
                                   std::min(kComboDelayCap, aiParam.action_delay));
            // The task stays set while moving, and MoveStateThinking starts the attack once in
            // range.
            return GoTo(self.moveState.get());
        case TaskIndex::WantToStrongAtk:
            if (d < aiParam.strong_atk_range)
                return DelayChange(self.superMoveState.get(), aiParam.action_delay);
            return GoTo(self.moveState.get());
        case TaskIndex::WantToCounter:
            if (d < aiParam.melee_range) return DelayChange(self.counterState.get(), aiParam.action_delay);
            return GoTo(self.moveState.get());
        case TaskIndex::WantToUltimateMove:
            if (CanEnter(self.ultimateMoveState.get())) return GoTo(self.ultimateMoveState.get());
            // Too little to enter the ultimate leads to a charge with the task kept, so
            // ChargeEnergyStateThinking can launch it later.
            return GoTo(self.chargeEnergyState.get());
        case TaskIndex::WantToTransform:
        case TaskIndex::WantToChargeEnergy:
            return GoTo(self.chargeEnergyState.get());
        case TaskIndex::WantToNormalMove:
            if (CanEnter(self.normalMoveState.get())) return GoTo(self.normalMoveState.get());
            return GoTo(self.chargeEnergyState.get());
        default:
            return;
    }
}

void AIControl::MoveStateThinking() {
    if (!_parent || isChangingState) return;
    if (ReactToAlerts()) return;
    NpcControl& self = *_parent;
    NPCMoveState* move = self.npcMoveState;
    const float d = GetOpDistance();
    const bx::Vec2 toward = self.GetOpDirection().xy();
    if (d < aiParam.melee_range) {
        // The direction is cleared first so the move state does not keep pushing toward the
        // opponent.
        if (move) move->moveDirection = {};
        if (currentTask == TaskIndex::WantToCounter) return GoTo(self.counterState.get());
        if (currentTask == TaskIndex::WantToAtk) return GoTo(self.atkComboState[0].get());
        return EndCurrentTask();
    }
    if (d < aiParam.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
        if (move) move->moveDirection = {};
        return GoTo(self.superMoveState.get());
    }
    if (move) move->moveDirection = toward;
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
    if (!_parent || isChangingState) return;
    NpcControl& self = *_parent;
    // A charge keeps the purpose it began with: one for the ultimate ends in it once KI pays for
    // it, one for a transformation in the transformation (the charge state transforms on entry
    // at full KI), rather than in idle with the purpose forgotten.
    if (currentTask == TaskIndex::WantToUltimateMove && CanEnter(self.ultimateMoveState.get()))
        return GoTo(self.ultimateMoveState.get());
    if (isMaxKi) {
        // Entering the charge state anew is what starts the transformation, hence the change to
        // the state already running.
        if (currentTask == TaskIndex::WantToTransform && !self.isMaxPowerLevel())
            return GoTo(self.chargeEnergyState.get());
        return EndCurrentTask();
    }
    if (ReactToAlerts()) return;
    // Only a plain charge is given up for melee when the player comes near.
    if (currentTask == TaskIndex::WantToUltimateMove || currentTask == TaskIndex::WantToTransform) return;
    if (GetOpDistance() < aiParam.defend_move_range && Roll(aiParam.melee_rate))
        ForceChangeTask(ChooseMeleeTask());
}

void AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
    if (!_parent || isChangingState) return;
    if (IsTutorial()) return ForceChangeTask(TaskIndex::None);
    NpcControl& self = *_parent;
    // Swings 0 to 2 have a successor, so index 2 leads to atkComboState[3]; the last swing goes on
    // to the dash test below.
    if (comboIndex <= 2) {
        BasicState* next = self.atkComboState[static_cast<size_t>(comboIndex + 1)].get();
        // A hit chains at once, while a guarded or missed swing waits before the next.
        if (isHitOp) return GoTo(next);
        if (isHitGuard) {
            if (Roll(aiParam.counter_block_rate)) return ForceChangeTask(TaskIndex::WantToStrongAtk);
            return DelayChange(next, kAfterGuardedSwing);
        }
        if (Roll(aiParam.stop_atk_rate)) return EndCurrentTask();
        return DelayChange(next, kAfterMissedSwing);
    }
    if (isHitOp && CanEnter(self.dashState.get()) && Roll(aiParam.dash_atk_combo_rate))
        return DelayChange(self.dashState.get(), kBeforeComboDash);
    // Only the task is dropped; the last swing is left to finish in its own state.
    currentTask = TaskIndex::None;
}

void AIControl::DashAtkThinging() {
    if (!_parent || isChangingState) return;
    NpcControl& self = *_parent;
    // Cleared before the roll, since ForceChangeTask below sets a new task that must remain.
    currentTask = TaskIndex::None;
    if (CanEnter(self.ultimateMoveState.get()) && Roll(aiParam.super_skill_rate))
        return ForceChangeTask(TaskIndex::WantToUltimateMove);
    if (self.npcDashState && self.npcDashState->CanEnterState()) self.npcDashState->ResetDash();
}

void AIControl::BlockStateThinking() {
    if (!_parent) return;
    // A combo alert still standing renews the guard time at each thinking.
    if (alertAtkCombo && _parent->npcBlockState) _parent->npcBlockState->SetBlockTime(kGuardMore);
    if (GetOpDistance() < aiParam.melee_range && Roll(aiParam.block_counter_rate))
        ForceChangeTask(ChooseMeleeTask());
}

void AIControl::NormalMoveThinging() {
    if (!_parent) return;
    NPCNormalMoveState* shot = _parent->npcNormalMoveState;
    // Another shot restarts the state in place and keeps the task; otherwise the task ends in
    // idle.
    if (shot && shot->CanEnterState() && Roll(kShootAgainRate)) return shot->ResetMove();
    EndCurrentTask();
}

void AIControl::StrongAtkThinging() {
    if (!_parent) return;
    if (CanEnter(_parent->dashState.get()) && Roll(aiParam.dash_atk_strong_rate))
        return GoTo(_parent->dashState.get());
    EndCurrentTask();
}

void AIControl::CounterThinging() {
    if (!_parent) return;
    // Still close, a combo follows without a roll; the dash is only for an opponent out of melee
    // range.
    if (GetOpDistance() < aiParam.melee_range) return ForceChangeTask(TaskIndex::WantToAtk);
    if (CanEnter(_parent->dashState.get()) && Roll(aiParam.dash_atk_counter_rate))
        return GoTo(_parent->dashState.get());
    EndCurrentTask();
}
