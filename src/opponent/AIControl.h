#pragma once
// The computer opponent's decisions. It never moves the fighter itself: it holds an intention (a
// task), hears what the player has just started (alerts, live for one opponent frame), and picks
// the opponent's next state, at once or after a short delay counted in 0.05 s steps. Every choice
// is a percentage test (a fresh draw r = uniform [0, 10000) mod 100, taken when r < rate) or a
// distance test against the AIParam in force. A component on the opponent's object; the
// opponent's states call the thinking steps below.
#include <cstdint>
#include <string_view>

#include "opponent/AIParam.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class NpcControl;
class BasicState;
namespace bx {
class GameObject;
}

enum class TaskIndex : int32_t {
    None = 0,
    WantToAtk = 1,        // a combo at melee range
    WantToStrongAtk = 2,  // the super move at its own range
    WantToCounter = 3,    // the counter stance at melee range
    WantToUltimateMove = 4,
    WantToTransform = 5,  // through the charge state, which transforms at full KI
    WantToChargeEnergy = 6,
    WantToNormalMove = 7,  // a ki shot
};
inline constexpr int kTaskCount = 8;

// "WantToAtk" and so on; "?" outside the list.
std::string_view ToString(TaskIndex task);

class AIControl : public bx::Component {
public:
    static constexpr float kDelayStep = 0.05f;             // seconds per step of a delayed change
    static constexpr float kComboDelayCap = 0.5f;          // seconds: the longest wait before a combo
    static constexpr float kLowKi = 30, kFullishKi = 100;  // absolute KI points of the task choice
    static constexpr int kTutorialIdleRate = 95;  // percent of tutorial idle frames that pick nothing
    static constexpr int kShootAgainRate = 60;    // percent: another ki shot after one
    // Seconds of guard in answer to a ki shot, an ultimate move, a combo swing, and added by a
    // guarded hit during a combo.
    static constexpr float kGuardKiShot = 1.5f, kGuardUltimate = 3.5f, kGuardCombo = 1.0f, kGuardMore = 0.4f;
    // Seconds of the delayed changes inside a combo: after a guarded swing, a missed one, and to
    // the teleport after the last.
    static constexpr float kAfterGuardedSwing = 0.05f, kAfterMissedSwing = 0.1f, kBeforeComboDash = 0.2f;

    // ---- Fields, in the order the AI is described -----------------------------------------------
    NpcControl* _parent = nullptr;      // the fighter it decides for
    bx::GameObject* _mTrans = nullptr;  // origin of distance measurements
    AIParam aiParam = AIParam::Defaults();
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;    // a delayed change is pending
    bx::RoutineId pendingChange;     // the pending change, to stop it
    bool alertNormalMove = false;    // the player entered its ki shot this frame
    bool alertUltimateMove = false;  // the player began charging an ultimate move this frame
    bool alertAtkCombo = false;
    bool alertAtkStrong = false;
    bool alertCounter = false;
    float mCurrentDelay = -1;            // seconds left of the pending change; negative: none
    BasicState* pendingState = nullptr;  // where the pending change goes (shown by the training overlay)
    // Seconds the idle computer still waits before choosing again, after a choice that came to
    // nothing (the record's action_delay): its rates are chances per choice, and a choice of
    // nothing takes time, so a lower rate makes a move rarer rather than just later.
    float mChoiceDelay = 0;

    // The real game's training opponent stands still; the training ground's sparring partner sets
    // this to fight anyway.
    bool actsInTraining = false;

    // Finds the fighter (the NpcControl on this object) and takes record, or the defaults when
    // there is none (logged). No task.
    void InitData(const AIParam* record);

    // ---- Thinking, called by the opponent's states --------------------------------------------
    void IdleStateThinking();
    void MoveStateThinking();
    void ChargeEnergyStateThinking(bool isMaxKi);
    void AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
    void DashAtkThinging();
    void BlockStateThinking();
    void NormalMoveThinging();
    void StrongAtkThinging();
    void CounterThinging();

    // ---- Alerts -----------------------------------------------------------------------------------
    // The player's new state: combo, super move, ki shot and counter raise their alert.
    void Alert(int32_t stateID);
    void AlertUltimateMove() { alertUltimateMove = true; }
    void ResetAlertData();

    // ---- Tasks ------------------------------------------------------------------------------------
    // The task (a tutorial turns a strong attack into a combo), then idle, whose thinking acts on it.
    void ForceChangeTask(TaskIndex task);
    // No task, and idle.
    void EndCurrentTask();
    // No task; the state stays.
    void CompleteTask() { currentTask = TaskIndex::None; }
    // No task, and a pending change is stopped, its remaining delay dropped with it; the next
    // choice comes at once.
    void ForceStopTask();
    void ChangeTask(TaskIndex task) { currentTask = task; }
    TaskIndex ChooseMeleeTask();
    // Distance from this fighter to the player, world units; 0 without a player.
    float GetOpDistance() const;

    // The percentage test: a fresh draw in 0..99 below rate.
    bool Roll(int rate);

private:
    // Goes to next, unless the fight is decided for this fighter (it won; the winner does not
    // attack the fallen) or next is no real state.
    void GoTo(BasicState* next);
    // Guard for seconds: the block state's time, then the block state.
    void GuardFor(float seconds);
    // Starts the delayed change to next; nothing when next is no real state.
    void DelayChange(BasicState* next, float delay);
    bx::Routine ExecuteState(BasicState* next);
    // Answers to the alerts, in order; true when one fired (the thinking ends for this frame).
    bool ReactToAlerts();
    // An alert was answered: counted in the fighter's tally; true.
    bool Answered();
    // The tutorial's own pacing, then NewTask; nothing chosen starts the wait before the next.
    void GetNewTask();
    TaskIndex NewTask();
    bool CanEnter(BasicState* state) const;
    bool IsTutorial() const;
    bool IsTraining() const;
};
