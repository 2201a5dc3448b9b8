// One match of a balancing run: the game's own battle scene (the match manager, the HUD, the
// opening sequence) with the computer on both sides, stepped headless with nothing drawn. The
// match's choices are applied as the game manager holds them for a match: arcade at the run's
// difficulty, saved as the profile's, the opponent's AI record drawn from the world's random
// numbers. No help dialog interrupts the opening (both prompts count as shown), so every match
// of a process plays alike whatever ran before it.
#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/BalanceSim.h"
#include "match/ComputerPlayer.h"
#include "match/GlobalGUI.h"
#include "match/InGameManager.h"
#include "match/MatchScenes.h"
#include "opponent/NpcControl.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("sim");
    return log;
}

// Frames the opening may take before the fight starts; beyond it the match is given up as a draw
// (the opening's own waits time out well before).
constexpr uint32_t kOpeningLimit = 60 * 90;

}  // namespace

InGameManager* BalanceSim::BuildMatch(bx::World& world, const SimMatch& match, GameDifficult difficulty) {
    if (!ConfigDataManager::configFighter || !ConfigDataManager::configBattleMap ||
        (!ConfigDataManager::configAI && !ConfigDataManager::LoadTable(2))) {
        Log().error("sim: match {}: the fighter, stage and AI tables must be loaded", match.index);
        return nullptr;
    }
    MatchSettings settings;
    settings.player = match.player;
    settings.npc = match.opponent;
    settings.map = match.map;
    settings.mode = GameMode::ARCADE;
    settings.difficulty = difficulty;
    settings.seed = match.seed;
    GameManager& game = GameManager::I();
    game.settings = settings;
    game.Apply(settings);
    // The opponent's record, drawn as the game manager draws it when a fight is prepared.
    if (const auto records = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(difficulty));
        !records.empty())
        game.enemyAILv = records[size_t(world.random().Range(0, int(records.size())))]->id;
    DataManager::I().saveData.gameDifficult = difficulty;
    GameDataManager& data = GameDataManager::I();
    data.SetShowControlTutorial(true);
    data.SetShowControlPopup(true);
    // The battle as the loading overlay leaves it: "EmptyMenu" on top, the scene built.
    GlobalGUI::I().menus().PushMenu("EmptyMenu");
    BuildBattleScene(world);
    if (!InGameManager::Exists()) {
        Log().error("sim: match {}: the battle scene has no match manager", match.index);
        return nullptr;
    }
    InGameManager& manager = InGameManager::I();
    manager.playerFactory = &MakeComputerPlayer;
    world.Step();  // the first frame builds the match
    if (!manager.playerP1 || !manager.npcP2) {
        Log().error("sim: match {}: the match could not be built (see above)", match.index);
        return nullptr;
    }
    return &manager;
}

SimOutcome BalanceSim::RunMatch(const SimMatch& match, GameDifficult difficulty, int maxFrames) {
    SimOutcome outcome;
    outcome.index = match.index;
    bx::World world(bx::WorldSettings{match.seed});
    InGameManager* built = BuildMatch(world, match, difficulty);
    if (!built) return outcome;
    InGameManager& manager = *built;
    uint32_t opening = 0, fighting = 0;
    while (!manager.decided() && fighting < uint32_t(maxFrames) && opening < kOpeningLimit) {
        world.Step();
        if (manager.fighting()) {
            ++fighting;
        } else {
            ++opening;
        }
    }
    if (opening >= kOpeningLimit) Log().error("sim: match {}: the opening never ended; a draw", match.index);
    outcome.winner = !manager.decided()    ? SimWinner::Draw
                     : manager.playerWon() ? SimWinner::Player
                                           : SimWinner::Opponent;
    outcome.frames = fighting;
    for (BaseCharacter* side : {manager.playerP1, manager.npcP2}) {
        const auto* npc = dynamic_cast<const NpcControl*>(side);
        if (!npc) continue;
        outcome.ultimates += uint32_t(npc->tally.ultimate);
        outcome.transforms += uint32_t(npc->tally.transform);
        outcome.superMoves += uint32_t(npc->tally.superMove);
        outcome.teleports += uint32_t(npc->tally.teleport);
    }
    return outcome;
}
