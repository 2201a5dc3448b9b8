#include "flow/GameManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void GameManager::Awake() {
    // The choices outlive the menu and battle scenes.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    auto* rules = gameObject().GetComponent<GameManagerRules>();
    if (!rules) rules = gameObject().AddComponent<GameManagerRules>();
    rules->manager_ = this;
}

const IFighterRules& GameManager::fighterRules() const {
    // Added when the manager woke; a manager that has not woken yet answers as a fresh one.
    static const GameManagerRules kUnwoken;
    const auto* rules = gameObject().GetComponent<GameManagerRules>();
    return rules ? *rules : kUnwoken;
}

int GameManager::skinTextureId(bool isPlayer) const {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || table->records.empty()) return 0;
    const int index = isPlayer ? player : npc;
    const size_t i =
        index >= 0 && static_cast<size_t>(index) < table->records.size() ? static_cast<size_t>(index) : 0;
    return table->records[i].skin_texture_id;
}

void GameManager::RecordResult(bool won, int32_t hp) {
    isWin = won;
    currentHP = hp;
}

void GameManager::Apply(const MatchSettings& choice) {
    settings = choice;
    player = choice.player;
    npc = choice.npc;
    map = choice.map;
    gameMode = choice.mode;
    gameDifficult = choice.mode == GameMode::TRANING ? GameDifficult::MEDIUM : choice.difficulty;
    currentHP = 0;
    isWin = false;
    arcadeLastEnemy.clear();
}

void GameManager::NextEnemy() {
    arcadeLastEnemy.push_back(npc);
    RandomNewEnemy();
    RandomMap();
    defaultMenu = "PrepareFightMenu";
}

void GameManager::RandomNewEnemy() {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || table->records.empty()) {
        bx::log::Get("flow").error("GameManager::RandomNewEnemy: no fighter table; the opponent stays {}",
                                   npc);
        return;
    }
    std::vector<int> candidates;
    for (size_t i = 0; i < table->records.size(); ++i) {
        const int index = static_cast<int>(i);
        if (table->records[i].price_type == CurrencyType::COMMING_SOON || index == player) continue;
        if (std::find(arcadeLastEnemy.begin(), arcadeLastEnemy.end(), index) != arcadeLastEnemy.end())
            continue;
        candidates.push_back(index);
    }
    if (candidates.empty()) {
        bx::log::Get("flow").warn(
            "GameManager::RandomNewEnemy: every fighter has been met; the opponent stays {}", npc);
        return;
    }
    const int count = static_cast<int>(candidates.size());
    const int r = std::clamp(world().random().Range(0, count), 0, count - 1);
    npc = candidates[static_cast<size_t>(r)];
}

void GameManager::RandomMap() {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    if (!maps || maps->records.empty()) return;
    map = world().random().Range(0, static_cast<int>(maps->records.size()));
}

void GameManager::ClearToMenu() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    defaultMenu = "SelectModeMenu";
}

void GameManager::ClearToMainMenu() {
    ClearToMenu();
    defaultMenu = "MainMenu";
}

void GameManager::ClearToTournament() {
    currentHP = 0;
    defaultMenu = "TournamentMainMenu";
}

void GameManager::ResetNewMatch() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    RandomNewEnemy();
    RandomMap();
    defaultMenu = "PrepareFightMenu";
}

void GameManager::ResetVernusMatch() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    defaultMenu = "PrepareFightMenu";
}

GameMode GameManagerRules::gameMode() const {
    return manager_ ? manager_->gameMode : GameMode::ARCADE;
}

GameDifficult GameManagerRules::savedDifficult() const {
    return DataManager::Exists() ? DataManager::I().saveData.gameDifficult : GameDifficult::EASY;
}

bool GameManagerRules::BoostHp() const {
    return manager_ && manager_->BoostHp;
}
bool GameManagerRules::BoostKi() const {
    return manager_ && manager_->BoostKi;
}
bool GameManagerRules::BoostPower() const {
    return manager_ && manager_->BoostPower;
}
int32_t GameManagerRules::currentHP() const {
    return manager_ ? manager_->currentHP : 0;
}
bool GameManagerRules::IsTutorialMatch() const {
    return manager_ && manager_->IsTutorialMatch;
}
bool GameManagerRules::CheckEndSurvivalMode() const {
    return !manager_ || manager_->CheckEndSurvivalMode();
}
