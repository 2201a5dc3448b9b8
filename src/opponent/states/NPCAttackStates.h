#pragma once
// The opponent's twins of the melee attack states: the combo steps, the super move and the
// counter. Their swings, dashes and strike-backs are the shared states'; the AI decides what
// follows each.
#include "fighter/states/PlayerAtkComboState.h"
#include "fighter/states/PlayerCounterState.h"
#include "fighter/states/PlayerSuperMoveState.h"
#include "opponent/states/NpcTwin.h"

class NPCAtkComboState : public NpcTwin<PlayerAtkComboState> {
public:
    NPCAtkComboState(NpcControl* parent, int comboIndex) : NpcTwin(parent, comboIndex) {}

    bool isAiThinking = false;  // the AI was asked during this swing

    void EnterState() override;
    // Idle after endTime; at the first frame past changeTime the AI chooses the follow-up, knowing
    // whether the swing landed or was guarded. No buffered presses.
    void CheckNextState() override;
};

class NPCSuperMoveState : public NpcTwin<PlayerSuperMoveState> {
public:
    explicit NPCSuperMoveState(NpcControl* parent) : NpcTwin(parent) {}
    // After a landed dash, the AI decides at endAtkTime; a missed one ends the task at endMoveTime.
    void CheckNextState() override;
};

class NPCCounterState : public NpcTwin<PlayerCounterState> {
public:
    explicit NPCCounterState(NpcControl* parent) : NpcTwin(parent) {}
    // Without a strike-back the task ends at endTime; after one the AI decides at counterTime.
    void CheckNextState() override;
};
