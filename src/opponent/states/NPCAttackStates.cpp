/*
 * Holds the moments at which the AI is asked what follows a melee move, found by comparing the
 * time in the state with the move's own data.
 */
#include "opponent/states/NPCAttackStates.h"

void NPCAtkComboState::EnterState() {
    PlayerAtkComboState::EnterState();
    isAiThinking = false;
}

void NPCAtkComboState::CheckNextState() {
    // Tested first: a long frame that passes both times goes to idle without asking the AI.
    if (_runStateTime > stateData->endTime) return SwitchTo(npc().idleState.get());
    if (isAiThinking || _runStateTime <= stateData->changeTime) return;
    // Set before the call, so if the AI enters this state again inside it, the flag cleared by
    // EnterState stays cleared.
    isAiThinking = true;
    ai().AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
}

void NPCSuperMoveState::CheckNextState() {
    if (_isHitOP) {
        if (_runStateTime > stateData->endAtkTime) ai().StrongAtkThinging();
    } else if (_runStateTime > stateData->endMoveTime) {
        ai().EndCurrentTask();
    }
}

void NPCCounterState::CheckNextState() {
    if (!counterActive) {
        if (_runStateTime > stateData->endTime) ai().EndCurrentTask();
    } else if (_runStateTime > stateData->counterTime) {
        ai().CounterThinging();
    }
}
