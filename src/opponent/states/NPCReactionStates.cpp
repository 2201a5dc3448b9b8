#include "opponent/states/NPCReactionStates.h"

#include "fighter/IBattleEvents.h"

void NPCWinState::RecordResult() {
    if (!npc().matchEvents) return;
    // The computer on the player's side (a balancing run) wins for the player, as the player would.
    if (npc().playerSide()) {
        npc().matchEvents->RecordResult(true, npc().HP());
    } else {
        npc().matchEvents->RecordLoss();
    }
}
