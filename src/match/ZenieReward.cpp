#include "match/ZenieReward.h"

#include "flow/ConfigDataManager.h"
#include "flow/ConfigTables.h"
#include "flow/GameManager.h"
#include "platform/log/Log.h"

int ZenieRewardFor(int modeReward, GameMode mode, int beaten) {
    if (mode != GameMode::SURVIVAL) return modeReward;
    if (beaten <= 0) return 0;
    if (beaten == 1) return modeReward / 2;
    if (beaten == 2) return modeReward * 2;
    return modeReward * (2 * beaten - 2);
}

int CurrentZenieReward() {
    const GameManager& game = GameManager::I();
    // Mode record ids: the mode's value plus six times the difficulty's.
    const int id = int(game.gameMode) + 6 * int(game.gameDifficult);
    // The tables load at boot; a match started without it (a command, a test) loads them here.
    if (!ConfigDataManager::configGameMode) ConfigDataManager::LoadAll();
    const ConfigGameModeRecord* record =
        ConfigDataManager::configGameMode ? ConfigDataManager::configGameMode->GetRecord(id) : nullptr;
    if (!record) {
        bx::log::Get("match").error("Zeni reward: no game mode record {} in the mode table; no reward", id);
        return 0;
    }
    // A won run ends with four opponents recorded (the fifth is not), as a defeat after four does.
    return ZenieRewardFor(record->reward, game.gameMode, int(game.arcadeLastEnemy.size()));
}
