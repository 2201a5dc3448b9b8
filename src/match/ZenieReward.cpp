/*
 * Works out a fight's Zeni, with survival scaling by opponents beaten.
 */
#include "match/ZenieReward.h"

#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"

int ZenieRewardFor(int modeReward, GameMode mode, int beaten) {
    if (mode != GameMode::SURVIVAL) return modeReward;
    if (beaten <= 0) return 0;
    // Whole-number division: a reward of 25 pays 12.
    if (beaten == 1) return modeReward / 2;
    if (beaten == 2) return modeReward * 2;
    return modeReward * (2 * beaten - 2);
}

int CurrentZenieReward() {
    if (!ConfigDataManager::configGameMode) ConfigDataManager::LoadAll();
    return GameManager::I().GetZenieReward();
}
