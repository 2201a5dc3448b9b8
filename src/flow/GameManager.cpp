#include "flow/GameManager.h"

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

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
