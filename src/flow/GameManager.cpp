/*
 * Prepares each match and carries its outcome into the next. Apply or the selection screens fill
 * in fighters, stage and mode; OnPlay turns random choices into table indexes, makes the mode's
 * opponent and AI draws, saves the profile and opens the versus screen. Afterwards RecordResult
 * keeps the outcome, GetZenieReward prices it, and NextEnemy or one of the Clear and Reset methods
 * leaves the following menu's name in defaultMenu. The list arcadeLastEnemy links these steps: it
 * steers later draws away from beaten opponents and scales the survival reward.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/TournamentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void GameManager::Awake() {
    // The choices outlive the menu and battle scenes.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    // An existing rules component is reused, and its pointer is set either way, because without
    // manager_ it would keep giving its default answers.
    auto* rules = gameObject().GetComponent<GameManagerRules>();
    if (!rules) rules = gameObject().AddComponent<GameManagerRules>();
    rules->manager_ = this;
    // The tournament's draws, unless a test or tool connected others.
    if (!tournamentEnemyIndex) tournamentEnemyIndex = [] { return TournamentManager::I().GetEnemyIndex(); };
    if (!tournamentAILevel)
        tournamentAILevel = [] { return static_cast<int>(TournamentManager::I().GetAILevel()); };
}

// The static fallback has no manager_, so it reports arcade, no boosters and 0 HP. A reference
// taken before Awake stays on that fallback; ask again afterwards to get the live component.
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
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With 20
    // fighters, 19 is used as it is, while -1 and 20 select record 0.
    const size_t i =
        index >= 0 && static_cast<size_t>(index) < table->records.size() ? static_cast<size_t>(index) : 0;
    return table->records[i].skin_texture_id;
}

// The HP is stored whether or not the fight was won. NextEnemy leaves it alone, so it reaches the
// next survival fight; Apply and the Clear and Reset methods set it to 0.
void GameManager::RecordResult(bool won, int32_t hp) {
    isWin = won;
    currentHP = hp;
}

// The raw choice is kept in settings, while the separate fields hold the adjusted values, so the
// two can differ: a two-player choice with mode ARCADE leaves settings.mode at ARCADE but gameMode
// at VERSUS. Boosters are cleared just for two players; otherwise they keep what was set before.
void GameManager::Apply(const MatchSettings& choice) {
    settings = choice;
    player = choice.player;
    npc = choice.npc;
    map = choice.map;
    gameMode = choice.mode;
    gameDifficult = choice.mode == GameMode::TRANING ? GameDifficult::MEDIUM : choice.difficulty;
    twoPlayers = choice.twoPlayers;
    if (twoPlayers) {
        // Two players fight as equals: a versus match with nothing switched on for either side.
        gameMode = GameMode::VERSUS;
        gameDifficult = GameDifficult::MEDIUM;
        BoostHp = BoostKi = BoostPower = false;
        IsTutorialMatch = false;
    }
    currentHP = 0;
    isWin = false;
    arcadeLastEnemy.clear();
}

// The beaten opponent is recorded before the draw, or it could be picked again at once.
void GameManager::NextEnemy() {
    arcadeLastEnemy.push_back(npc);
    RandomNewEnemy();
    RandomMap();
    defaultMenu = "PrepareFightMenu";
}

// The clamp keeps the position inside the list whatever Range returns. Callers that must not store
// -1 check for an empty list first.
int GameManager::Draw(const std::vector<int>& list) {
    if (list.empty()) return -1;
    const int count = static_cast<int>(list.size());
    const int r = std::clamp(world().random().Range(0, count), 0, count - 1);
    return list[static_cast<size_t>(r)];
}

bool GameManager::IsFighterIndex(int index) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    return table && index >= 0 && static_cast<size_t>(index) < table->records.size();
}

bool GameManager::IsMapIndex(int index) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    return maps && index >= 0 && static_cast<size_t>(index) < maps->records.size();
}

// With 20 fighters, -1 and 20 both mean random, while 21 does not. Without a table, -1 alone
// counts.
bool GameManager::IsRandomChoice(int index) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    return index == -1 || (table && static_cast<size_t>(index) == table->records.size());
}

// The random markers are rejected too: with 20 fighters, a stored -1 or 20 is logged and becomes
// 0.
int GameManager::CheckedLastHero(int stored) {
    if (IsFighterIndex(stored)) return stored;
    bx::log::Get("flow").error(
        "profile field lastHeroChoose: {} is no fighter of the table; fighter 0 is used", stored);
    return 0;
}

int GameManager::CheckedLastMap(int stored) {
    if (IsMapIndex(stored)) return stored;
    bx::log::Get("flow").error("profile field lastMapChoose: {} is no stage of the table; stage 0 is used",
                               stored);
    return 0;
}

// The menu name is set before the callback runs, so the callback can still replace it.
void GameManager::Init(const std::function<void()>& callback) {
    defaultMenu = "MainMenu";
    if (callback) callback();
}

// Empty also when the table or the profile is not loaded, so callers need their own fallback.
std::vector<int> GameManager::GetUnlockedFighter() const {
    std::vector<int> unlocked;
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || !DataManager::Exists()) return unlocked;
    const DataManager& data = DataManager::I();
    for (size_t i = 0; i < table->records.size(); ++i) {
        if (data.IsUnlockCharacter(table->records[i].name)) unlocked.push_back(static_cast<int>(i));
    }
    return unlocked;
}

void GameManager::OnPlay() {
    auto& log = bx::log::Get("flow");
    HaveViewAdsTrial = false;
    const std::vector<int> unlocked = GetUnlockedFighter();
    // A random side draws among the unlocked fighters but the other side's; with none of those
    // the unlocked list itself, then fighter 0 (the profile always unlocks the free fighters,
    // but an edited profile may not).
    const auto drawSide = [&](int other, const char* side) {
        std::vector<int> list;
        for (int i : unlocked)
            if (i != other) list.push_back(i);
        if (list.empty()) {
            log.error("GameManager::OnPlay: no unlocked fighter other than {} for the random {}; {}", other,
                      side, unlocked.empty() ? "fighter 0 is used" : "an unlocked one is used");
            list = unlocked.empty() ? std::vector<int>{0} : unlocked;
        }
        return Draw(list);
    };
    // The player is drawn first and the opponent second, against the settled player. If both are
    // random, npc still holds a marker that matches no fighter, so the first draw excludes nobody.
    // With 0 and 3 unlocked and npc 3, a random player becomes 0; with just 3 unlocked, both sides
    // end up as 3.
    if (IsRandomChoice(player)) player = drawSide(npc, "player");
    if (DataManager::Exists()) DataManager::I().saveData.lastHeroChoose = player;
    if (IsRandomChoice(npc)) npc = drawSide(player, "opponent");

    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (table && !table->records.empty() && DataManager::Exists()) {
        // An index outside the table falls back to record 0, as in skinTextureId. A fighter the
        // profile does not own uses up its trial here.
        const auto& record = table->records[IsFighterIndex(player) ? static_cast<size_t>(player) : 0];
        if (!DataManager::I().IsUnlockCharacter(record.name)) GameDataManager::I().UseTrial(record.name);
    }
    // Arcade and survival replace npc, even one drawn just above; versus keeps it and draws the AI
    // record alone.
    switch (gameMode) {
        case GameMode::ARCADE:
        case GameMode::SURVIVAL:
            RandomNewEnemy();
            break;
        case GameMode::VERSUS:
            RandomEnemyAI();
            break;
        case GameMode::TOURNAMENT:
            PrepareTournamentEnemy();
            break;
        default:
            break;  // training and tower: the opponent and its AI as chosen
    }
    // Saving after the draws puts the settled lastHeroChoose in the file, never a random marker.
    // The screen is pushed last, when opponent and AI are decided.
    if (DataManager::Exists()) DataManager::I().SaveGameData();
    if (coverThenPush) {
        coverThenPush("PrepareFightMenu");
    } else {
        log.error("GameManager::OnPlay: no menu cover is connected; the versus screen is not opened");
    }
}

void GameManager::RandomNewEnemy() {
    auto& log = bx::log::Get("flow");
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || table->records.empty()) {
        log.error("GameManager::RandomNewEnemy: no fighter table; the opponent stays {}", npc);
        return;
    }
    const auto beaten = [&](int i) {
        return std::find(arcadeLastEnemy.begin(), arcadeLastEnemy.end(), i) != arcadeLastEnemy.end();
    };
    // Each list is a subset of the next: candidates, unmet, others. With fighters 0 to 3, player
    // 0, fighter 1 beaten and 3 marked COMMING_SOON, others is 1, 2, 3, unmet is 2, 3 and
    // candidates is 2. Once 2 is beaten as well, candidates is empty and 3 is drawn from unmet.
    std::vector<int> candidates, unmet, others;
    for (size_t i = 0; i < table->records.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index == player) continue;
        others.push_back(index);
        if (beaten(index)) continue;
        unmet.push_back(index);
        if (table->records[i].price_type != CurrencyType::COMMING_SOON) candidates.push_back(index);
    }
    if (candidates.empty()) {
        // The design's draw would index an empty list here: a table too small for the run.
        log.error("GameManager::RandomNewEnemy: no fighter left to meet ({} in the table, {} beaten); {}",
                  table->records.size(), arcadeLastEnemy.size(),
                  !unmet.empty()    ? "one not yet beaten is drawn"
                  : !others.empty() ? "any other fighter is drawn"
                                    : "the opponent stays");
        candidates = !unmet.empty() ? unmet : others;
    }
    // Still empty when the table holds nobody but the player; drawing then would put -1, the
    // random marker, into npc. The AI record is drawn even if the opponent stays.
    if (!candidates.empty()) npc = Draw(candidates);
    RandomEnemyAI();
}

// Reads gameDifficult at the time of the call, which PrepareTournamentEnemy relies on.
void GameManager::RandomEnemyAI() {
    const ConfigAI* table = ConfigDataManager::configAI.get();
    std::vector<int> ids;
    if (table)
        for (const ConfigAIRecord* record : table->GetAiLevel(static_cast<int>(gameDifficult)))
            ids.push_back(record->id);
    if (ids.empty()) {
        bx::log::Get("flow").error(
            "GameManager::RandomEnemyAI: {} AI record of difficulty {}; enemyAILv stays {}",
            table ? "no" : "no AI table, no", static_cast<int>(gameDifficult), enemyAILv);
        return;
    }
    enemyAILv = Draw(ids);
}

void GameManager::PrepareTournamentEnemy() {
    if (!tournamentEnemyIndex || !tournamentAILevel) {
        bx::log::Get("flow").error(
            "GameManager::PrepareTournamentEnemy: no tournament is connected; the opponent "
            "is drawn as in arcade");
        RandomNewEnemy();
        return;
    }
    const int enemy = tournamentEnemyIndex();
    if (!IsFighterIndex(enemy)) {
        bx::log::Get("flow").error(
            "GameManager::PrepareTournamentEnemy: the tournament has no opponent in the fighter table ({}); "
            "the opponent is drawn as in arcade",
            enemy);
        RandomNewEnemy();
        return;
    }
    npc = enemy;
    // The tournament's level is lent to gameDifficult for the AI draw, then the match's own value
    // is restored, because GetZenieReward uses it to find the mode record.
    const GameDifficult saved = gameDifficult;
    gameDifficult = static_cast<GameDifficult>(tournamentAILevel());
    RandomEnemyAI();
    gameDifficult = saved;
}

int GameManager::GetZenieReward() const {
    const ConfigGameMode* table = ConfigDataManager::configGameMode.get();
    const int id = GetModeID(gameDifficult, gameMode);
    const ConfigGameModeRecord* record = table ? table->GetRecord(id) : nullptr;
    if (!record) {
        bx::log::Get("flow").error(
            "GameManager::GetZenieReward: {} record {} (mode {}, difficulty {}); no Zeni",
            table ? "the mode table has no" : "no mode table, no", id, static_cast<int>(gameMode),
            static_cast<int>(gameDifficult));
        return 0;
    }
    // Survival scales the reward by the opponents recorded. For a record of 100, counts 0 to 4 pay
    // 0, 50, 200, 400 and 600; the halving drops any fraction.
    if (gameMode != GameMode::SURVIVAL) return record->reward;
    const int n = static_cast<int>(arcadeLastEnemy.size());
    if (n == 0) return 0;
    if (n == 1) return record->reward / 2;
    if (n == 2) return record->reward * 2;
    return record->reward * (2 * n - 2);
}

// OnPlay does not call this, so a stage chosen on the selection screens is kept for the first
// match.
void GameManager::RandomMap() {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    if (!maps || maps->records.empty()) {
        bx::log::Get("flow").error("GameManager::RandomMap: no stage table; the stage stays {}", map);
        return;
    }
    map = world().random().Range(0, static_cast<int>(maps->records.size()));
}

// Read the survival reward before calling this: with the list emptied, GetZenieReward returns 0.
void GameManager::ClearToMenu() {
    totalBonus = 0;
    currentHP = 0;
    arcadeLastEnemy.clear();
    defaultMenu = "SelectModeMenu";
}

void GameManager::ClearToMainMenu() {
    // ClearToMenu sets its own defaultMenu, so the main menu's name has to be written after it.
    ClearToMenu();
    defaultMenu = "MainMenu";
}

// Unlike ClearToMenu, this leaves totalBonus and the beaten opponents as they are.
void GameManager::ClearToTournament() {
    currentHP = 0;
    defaultMenu = "TournamentMainMenu";
}

// The list is emptied before the draw, so every opponent beaten earlier can be met again. The
// player's fighter is kept.
void GameManager::ResetNewMatch() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    RandomNewEnemy();
    RandomMap();
    defaultMenu = "PrepareFightMenu";
}

// A rematch: npc, enemyAILv and map keep their values, as nothing is drawn.
void GameManager::ResetVernusMatch() {
    currentHP = 0;
    arcadeLastEnemy.clear();
    defaultMenu = "PrepareFightMenu";
}

// These answers read the manager's fields on each call, so a change shows at once; without a
// manager they fall back to neutral values.
GameMode GameManagerRules::gameMode() const {
    return manager_ ? manager_->gameMode : GameMode::ARCADE;
}

// Taken from the profile, not from the manager, so it can differ from the match's gameDifficult,
// for example in training.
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
bool GameManagerRules::twoPlayers() const {
    return manager_ && manager_->twoPlayers;
}
// Without a manager the run counts as over, whereas the other yes-or-no answers default to false.
bool GameManagerRules::CheckEndSurvivalMode() const {
    return !manager_ || manager_->CheckEndSurvivalMode();
}
