#include "opponent/states/NPCReactionStates.h"

#include "fighter/IBattleEvents.h"

void NPCWinState::RecordResult() {
    if (npc().matchEvents) npc().matchEvents->RecordLoss();
}
