/*
 * Builds the fighter that lets the computer play the player's side, and gives it a random AI
 * record of the current match difficulty.
 */
#include "match/ComputerPlayer.h"

#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/InGameManager.h"
#include "opponent/NpcControl.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

BaseCharacter* MakeComputerPlayer(InGameManager& match, const ConfigFighterRecord& record) {
    bx::World& world = match.world();
    NpcControl* fighter = NpcControl::CreateOnPlayerSide(world);
    if (!fighter) return nullptr;
    const GameDifficult difficulty = GameManager::I().gameDifficult;
    if (ConfigDataManager::configAI) {
        const auto records = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(difficulty));
        // An empty list is skipped because the draw needs at least one record to index.
        if (!records.empty())
            fighter->aiRecord =
                records[static_cast<size_t>(world.random().Range(0, static_cast<int>(records.size())))];
    }
    // A fighter without a record is still returned; the record parameter serves only to name it in
    // the log.
    if (!fighter->aiRecord)
        bx::log::Get("match").error(
            "{}: DataTable/ConfigAI has no record of difficulty {} for the player's side; "
            "the AI's defaults decide",
            record.name, static_cast<int>(difficulty));
    return fighter;
}
