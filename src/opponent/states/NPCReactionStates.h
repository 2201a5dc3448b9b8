#pragma once
// The opponent's twins of the reaction and end-of-fight states. A hit drops the AI's task and any
// pending change; at the end of the stun the AI takes over again. The dead state is the shared one
// as it is; the win state records the player's defeat instead of a win.
#include "fighter/states/PlayerDeadState.h"
#include "fighter/states/PlayerHitHardState.h"
#include "fighter/states/PlayerHitNormalState.h"
#include "fighter/states/PlayerWinState.h"
#include "opponent/states/NpcTwin.h"

// What both hit reactions of the opponent add to their shared state.
template <class TShared>
class NPCHitReaction : public NpcTwin<TShared> {
public:
    explicit NPCHitReaction(NpcControl* parent) : NpcTwin<TShared>(parent) {}
    void EnterState() override {
        TShared::EnterState();
        this->ai().ForceStopTask();
    }
    // A dead fighter stays where its death put it; otherwise the task ends after the stun.
    void CheckNextState() override {
        if (this->npc().isDead()) return;
        if (this->_runStateTime > this->hitData.stunTime) this->ai().EndCurrentTask();
    }
};

using NPCHitNormalState = NPCHitReaction<PlayerHitNormalState>;
using NPCHitHardState = NPCHitReaction<PlayerHitHardState>;
using NPCDeadState = PlayerDeadState;

class NPCWinState : public NpcTwin<PlayerWinState> {
public:
    explicit NPCWinState(NpcControl* parent) : NpcTwin(parent) {}

protected:
    // The player lost; its HP is not recorded.
    void RecordResult() override;
};
