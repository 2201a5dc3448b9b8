// One match of a balancing run, played headless with nothing drawn: the stage, the battle camera,
// both HUD panels and two computer fighters, the one on the player's side reporting to the other as
// the player's fighter does, under arcade rules at the run's difficulty. It ends when a fighter
// falls (the match hears it as the game's match manager does) or at the frame limit (a draw).
#include <memory>
#include <string>
#include <vector>

#include "fighter/IBattleEvents.h"
#include "fighter/IFighterRules.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "match/BalanceSim.h"
#include "match/FightFrame.h"
#include "match/Hub.h"
#include "match/MapInfo.h"
#include "opponent/NpcControl.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "skills/camera/CameraControl.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("sim");
    return log;
}

constexpr const char* kHudTemplate = "Prefabs/UI/BattleHud";
constexpr const char* kOrthographicRig = "Prefabs/Camera/BattleCameraOrthographic";
constexpr const char* kPerspectiveRig = "Prefabs/Camera/BattleCameraPerspective";

// The match's rules and its ear for the end of the fight: arcade at the run's difficulty, as the
// game manager would answer; the first death decides.
class SimReferee : public bx::Component, public IFighterRules, public IMatchEvents {
public:
    GameDifficult difficulty = GameDifficult::MEDIUM;
    SimWinner winner = SimWinner::Draw;
    bool over = false;

    GameMode gameMode() const override { return GameMode::ARCADE; }
    GameDifficult savedDifficult() const override { return difficulty; }
    void BattleEnd(bool isWin) override {
        if (over) return;
        over = true;
        winner = isWin ? SimWinner::Player : SimWinner::Opponent;
    }
};

const AIParam* DrawAiRecord(bx::World& world, GameDifficult difficulty) {
    if (!ConfigDataManager::configAI && !ConfigDataManager::LoadTable(2)) return nullptr;
    const auto records = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(difficulty));
    if (records.empty()) return nullptr;
    return records[size_t(world.random().Range(0, int(records.size())))];
}

NpcControl* MakeFighter(bx::World& world, int index, bool playerSide, SimReferee& referee, Hub* hub) {
    const auto& fighters = ConfigDataManager::configFighter->records;
    if (index < 0 || size_t(index) >= fighters.size()) {
        Log().error("sim: fighter index {} is not in DataTable/ConfigFighter", index);
        return nullptr;
    }
    const ConfigFighterRecord& record = fighters[size_t(index)];
    NpcControl* fighter = playerSide ? NpcControl::CreateOnPlayerSide(world) : NpcControl::Create(world);
    if (!fighter) return nullptr;
    fighter->aiRecord = DrawAiRecord(world, referee.difficulty);
    if (!fighter->aiRecord)
        Log().error("sim: DataTable/ConfigAI has no record of difficulty {}; the AI's defaults decide",
                    static_cast<int>(referee.difficulty));
    fighter->rules = &referee;
    fighter->matchEvents = &referee;
    fighter->hub = hub;
    std::vector<const CharacterInfo*> levels;
    for (const std::string& name : record.GetLevelData()) levels.push_back(CharacterInfoLibrary::Load(name));
    fighter->InitFighter(levels);
    if (hub) hub->SetName(record.display_name);
    return fighter;
}

}  // namespace

SimOutcome BalanceSim::RunMatch(const SimMatch& match, GameDifficult difficulty, int maxFrames) {
    SimOutcome outcome;
    outcome.index = match.index;
    if (!ConfigDataManager::configFighter || !ConfigDataManager::configBattleMap) {
        Log().error("sim: match {}: the fighter and stage tables are not loaded", match.index);
        return outcome;
    }
    const auto& maps = ConfigDataManager::configBattleMap->records;
    if (match.map < 0 || size_t(match.map) >= maps.size()) {
        Log().error("sim: match {}: stage {} is not in DataTable/ConfigBattleMap", match.index, match.map);
        return outcome;
    }
    bx::World world(bx::WorldSettings{match.seed});
    bx::GameObject* host = world.CreateObject("[BalanceSim]");
    auto* referee = host->AddComponent<SimReferee>();
    referee->difficulty = difficulty;

    const std::string stagePath = "Map/" + maps[size_t(match.map)].template_name;
    bx::GameObject* stage = bx::Templates::Instantiate(world, stagePath);
    MapInfo* map = stage ? stage->GetComponent<MapInfo>() : nullptr;
    if (!map) {
        Log().error("sim: match {}: the stage {} could not be built or has no MapInfo", match.index, stagePath);
        return outcome;
    }
    stage->SetPosition({0, 0, 0});
    const char* rigPath = map->cameraType == CAMERA_TYPE::PERSPECTIVE ? kPerspectiveRig : kOrthographicRig;
    bx::GameObject* rig = bx::Templates::Instantiate(world, rigPath);
    CameraControl* camera = rig ? rig->GetComponent<CameraControl>() : nullptr;
    Hub* hubs[2] = {nullptr, nullptr};
    if (bx::GameObject* hud = bx::Templates::Instantiate(world, kHudTemplate)) {
        if (bx::GameObject* p = hud->FindChild("P1_HUB")) hubs[0] = p->GetComponent<Hub>();
        if (bx::GameObject* p = hud->FindChild("P2_HUB")) hubs[1] = p->GetComponent<Hub>();
    }

    NpcControl* player = MakeFighter(world, match.player, /*playerSide=*/true, *referee, hubs[0]);
    NpcControl* opponent = MakeFighter(world, match.opponent, /*playerSide=*/false, *referee, hubs[1]);
    if (!player || !opponent) {
        Log().error("sim: match {}: the fighters could not be built (see above)", match.index);
        return outcome;
    }
    player->gameObject().SetPosition(map->P1SpawnPosition());
    opponent->gameObject().SetPosition(map->P2SpawnPosition());
    player->_oppenent = opponent;
    opponent->_oppenent = player;
    if (camera) camera->SetCameraTarget(&player->gameObject(), &opponent->gameObject());
    auto* frame = host->AddComponent<FightFrame>();
    frame->SetFighters(player, opponent);
    player->StartFight();
    opponent->StartFight();
    player->UpdateFacingEnemy();
    opponent->UpdateFacingEnemy();

    uint32_t frames = 0;
    while (!referee->over && frames < uint32_t(maxFrames)) {
        world.Step();
        ++frames;
    }
    outcome.winner = referee->over ? referee->winner : SimWinner::Draw;
    outcome.frames = frames;
    return outcome;
}
