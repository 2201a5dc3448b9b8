#pragma once
// The computer's four ultimate-move kinds: the player's kinds as they are (the entry and its KI
// cost, the charge phase open to the teleport attack with the one alert to the player, effects,
// projectiles, the projectile's reports, the end by time or by report), except that the computer
// has no haptics, never shows the push button, pushes its own beam by itself in a locked contest,
// and tells its AI the task is done when it leaves the move (its idle thinking then picks anew).
#include "fighter/states/PlayerUltimateMoveS1State.h"
#include "fighter/states/PlayerUltimateMoveS2State.h"
#include "fighter/states/PlayerUltimateMoveS3State.h"
#include "fighter/states/PlayerUltimateMoveState.h"
#include "opponent/states/NpcTwin.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "skills/projectiles/BaseSkill.h"

// What every kind of the computer's ultimate changes in the player's.
template <class TShared>
class NPCUltimateTwin : public NpcTwin<TShared> {
public:
    explicit NPCUltimateTwin(NpcControl* parent) : NpcTwin<TShared>(parent) {}

    // The player's exit (closed to the teleport attack, effects returned), then the task is done.
    void ExitState() override {
        TShared::ExitState();
        this->ai().CompleteTask();
    }

protected:
    // The push button is the player's: a lock of the computer's never shows it. Its lost contest
    // (the player won) still hides it, as the player's own loss does.
    void ShowPushButton(bool show) override {
        if (!show) TShared::ShowPushButton(false);
    }
    void StartVibration() override {}
    void StopVibration() override {}
    void LightPulse() override {}
};

// The beam kinds (default and S1): in a locked contest the computer pushes at random intervals.
template <class TShared>
class NPCBeamUltimateTwin : public NPCUltimateTwin<TShared> {
public:
    static constexpr int kPushIntervalTenthsOfMs = 4000;  // intervals drawn in [0, 0.4) s

    explicit NPCBeamUltimateTwin(NpcControl* parent) : NPCUltimateTwin<TShared>(parent) {}

    float _pushUltimateMoveSpd = 0;  // seconds until the next push of its own beam

    void EnterState() override {
        TShared::EnterState();
        _pushUltimateMoveSpd = 0;
    }

protected:
    // Called on every frame of a lock: once the countdown runs out, a push and a new interval.
    void PushInContest(float pushSpeed) override {
        if (_pushUltimateMoveSpd < 0) {
            const int tenths = this->owner().world().random().Range(0, kPushIntervalTenthsOfMs);
            _pushUltimateMoveSpd = static_cast<float>(tenths) / 10000.0f;
            this->superSkill->OwnerPushSpeed(pushSpeed);
        } else {
            _pushUltimateMoveSpd -= this->dt();
        }
    }
};

class NPCUltimateMoveState : public NPCBeamUltimateTwin<PlayerUltimateMoveState> {
public:
    explicit NPCUltimateMoveState(NpcControl* parent) : NPCBeamUltimateTwin(parent) {}
};

class NPCUltimateMoveS1State : public NPCBeamUltimateTwin<PlayerUltimateMoveS1State> {
public:
    explicit NPCUltimateMoveS1State(NpcControl* parent) : NPCBeamUltimateTwin(parent) {}
};

class NPCUltimateMoveS2State : public NPCUltimateTwin<PlayerUltimateMoveS2State> {
public:
    explicit NPCUltimateMoveS2State(NpcControl* parent) : NPCUltimateTwin(parent) {}
};

class NPCUltimateMoveS3State : public NPCUltimateTwin<PlayerUltimateMoveS3State> {
public:
    explicit NPCUltimateMoveS3State(NpcControl* parent) : NPCUltimateTwin(parent) {}
};
