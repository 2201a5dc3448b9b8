/*
 * Decides, when a match's fight starts, whether it is recorded or fed from a waiting replay, and
 * translates between the live game and a ReplayFile. Header gathers the set-up from GameManager
 * and the two fighters; Settings and then ApplyRules turn such a set-up back into menu choices and
 * fighter rules before the fight is rebuilt. OnFightStarted attaches the recorder to the match's
 * own object, but the playback to the ReplayMatchPlayer's object. Fighters are stored by table
 * key, so RecordAt and IndexOf convert between keys and the indices GameManager uses.
 */
#include "match/ReplayMatch.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/InGameManager.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayRecorder.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("replay");
    return log;
}

// The match's fighters as they are now (the opponent changes in survival).
std::pair<BaseCharacter*, BaseCharacter*> FightersOf() {
    if (!InGameManager::Exists()) return {nullptr, nullptr};
    const InGameManager& match = InGameManager::I();
    return {match.playerP1, match.npcP2};
}

const ConfigFighterRecord* RecordAt(int index) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || table->records.empty()) return nullptr;
    // As the match builds it: past the table is fighter 0.
    const size_t i = index >= 0 && size_t(index) < table->records.size() ? size_t(index) : 0;
    return &table->records[i];
}

// Returns -1 both for an unknown key and for a table that is not loaded, so callers test for a
// negative index. If two records share a name, the first one wins.
int IndexOf(const std::string& key) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table) return -1;
    for (size_t i = 0; i < table->records.size(); ++i)
        if (table->records[i].name == key) return int(i);
    return -1;
}
}  // namespace

namespace ReplayMatch {

ReplayRecorder* Recorder(const InGameManager& match) {
    return match.gameObject().GetComponent<ReplayRecorder>();
}

// Leaves out untouched when it returns false, because the tables and fighters are checked before
// out is reset.
bool Header(const InGameManager& match, ReplayFile& out) {
    const GameManager& game = GameManager::I();
    const ConfigFighterRecord* player = RecordAt(game.player);
    const ConfigFighterRecord* opponent = RecordAt(game.npc);
    if (!player || !opponent || !match.playerP1 || !match.npcP2) return false;
    out = ReplayFile{};
    out.seed = game.settings.seed;
    out.arena = ReplayArena::Match;
    out.partner = game.twoPlayers ? ReplayPartner::SecondPlayer : ReplayPartner::Computer;
    out.mode = uint8_t(game.gameMode);
    out.difficulty = uint8_t(game.gameDifficult);
    // The stage is stored in 16 bits, so the clamp keeps an odd map number from wrapping: -1
    // becomes 0 and 70000 becomes 65535.
    out.stage = uint16_t(std::clamp(game.map, 0, 0xffff));
    out.playerKey = player->name;
    out.opponentKey = opponent->name;
    // Levels are stored counting from 1 while currentPowerLevel counts from 0: a fighter at 0 is
    // written as 1, and one at 4 as 5.
    out.playerLevel = uint8_t(std::clamp(match.playerP1->currentPowerLevel + 1, 1, 255));
    out.opponentLevel = uint8_t(std::clamp(match.npcP2->currentPowerLevel + 1, 1, 255));
    const IFighterRules& rules = game.fighterRules();
    out.savedDifficulty = uint8_t(rules.savedDifficult());
    out.flags = uint8_t(
        (game.BoostHp ? ReplayFile::kBoostHp : 0) | (game.BoostKi ? ReplayFile::kBoostKi : 0) |
        (game.BoostPower ? ReplayFile::kBoostPower : 0) | (game.IsTutorialMatch ? ReplayFile::kTutorial : 0));
    out.carriedHP = game.currentHP;
    // The record id is -1 when the opponent is not an NpcControl, as with a second player, or has
    // no AI record. ApplyRules later puts this value into enemyAILv.
    const auto* npc = dynamic_cast<const NpcControl*>(match.npcP2);
    out.aiRecord = npc && npc->aiRecord ? npc->aiRecord->id : -1;
    out.enemyAILv = game.enemyAILv;
    // Keeps the first kMaxBeaten opponents in the order they were beaten and drops the rest. An
    // index outside the table is written as fighter 0's name, since RecordAt falls back to it.
    for (int beaten : game.arcadeLastEnemy)
        if (const ConfigFighterRecord* r = RecordAt(beaten); r && out.beaten.size() < ReplayFile::kMaxBeaten)
            out.beaten.push_back(r->name);
    return true;
}

void OnFightStarted(InGameManager& match) {
    bx::World& world = match.world();
    if (Recorder(match)) return;  // a revival: only the first fight of the scene is recorded
    // A player that already has its playback no longer claims a fight. This branch returns even
    // when Begin fails, so a fight meant for a replay is not recorded instead.
    if (auto* waiting = world.FindComponent<ReplayMatchPlayer>(); waiting && !waiting->playback) {
        auto* playback = waiting->gameObject().AddComponent<ReplayPlayback>();
        playback->quitWhenDone = waiting->quitWhenDone;
        // The first opponent was built with the recorded AI record; later ones ask as recorded.
        GameManager::I().enemyAILv = waiting->replay.enemyAILv;
        if (playback->Begin(waiting->replay, match.playerP1, match.npcP2)) {
            playback->Follow(&FightersOf);
            waiting->playback = playback;
        }
        return;
    }
    // A computer on the player's side (a balancing run) has no controls to record.
    if (!dynamic_cast<PlayerControl*>(match.playerP1)) return;
    ReplayFile header;
    if (!Header(match, header)) {
        Log().error("replay: the match's fighters or tables are missing; this match is not recorded");
        return;
    }
    // Adding the component is also what makes Recorder(match) non-null, which stops a later call
    // in this scene from starting a second recording.
    auto* recorder = match.gameObject().AddComponent<ReplayRecorder>();
    recorder->Begin(header, match.playerP1, match.npcP2);
    // The callback keeps a bare pointer to the match. The recorder calls it only from its
    // Late-phase Record and sits on the match's own object; its OnDestroy does not call it.
    const InGameManager* self = &match;
    recorder->Follow(&FightersOf, [self] { return self->decided(); });
}

bool Settings(const ReplayFile& replay, MatchSettings& out, std::string& error) {
    out = MatchSettings{};
    out.player = IndexOf(replay.playerKey);
    out.npc = IndexOf(replay.opponentKey);
    // When both keys are unknown, the message names the player's.
    if (out.player < 0 || out.npc < 0) {
        error = "fighter " + (out.player < 0 ? replay.playerKey : replay.opponentKey) +
                " is not in DataTable/ConfigFighter";
        return false;
    }
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    // The stage is unsigned, so the upper bound is the only one to check: with 12 maps, stages 0
    // to 11 pass.
    if (!maps || replay.stage >= maps->records.size()) {
        error = "stage " + std::to_string(replay.stage) + " is not in DataTable/ConfigBattleMap";
        return false;
    }
    out.map = replay.stage;
    out.mode = GameMode(replay.mode);
    out.difficulty = GameDifficult(replay.difficulty);
    out.seed = replay.seed;
    out.twoPlayers = replay.partner == ReplayPartner::SecondPlayer;
    return true;
}

void ApplyRules(const ReplayFile& replay, GameManager& game) {
    game.gameDifficult = GameDifficult(replay.difficulty);
    // Each mask leaves either zero or the flag's bit, and the conversion to bool makes that bit
    // true whatever its position.
    game.BoostHp = replay.flags & ReplayFile::kBoostHp;
    game.BoostKi = replay.flags & ReplayFile::kBoostKi;
    game.BoostPower = replay.flags & ReplayFile::kBoostPower;
    game.IsTutorialMatch = replay.flags & ReplayFile::kTutorial;
    game.currentHP = replay.carriedHP;
    // The first opponent is built before the random generator is set to the recording's, so it
    // is given the recorded AI record rather than a draw (OnFightStarted puts the asked one back).
    game.enemyAILv = replay.aiRecord;
    game.arcadeLastEnemy.clear();
    // Keys missing from the present table are skipped, so the rebuilt list can be shorter than the
    // recorded one, but it keeps its order.
    for (const std::string& key : replay.beaten)
        if (const int i = IndexOf(key); i >= 0) game.arcadeLastEnemy.push_back(i);
    // The saved difficulty belongs to the profile and is only compared, not overwritten. A
    // mismatch is logged and the replay still plays.
    if (GameDifficult(replay.savedDifficulty) != game.fighterRules().savedDifficult())
        Log().warn("replay: recorded with the profile's saved difficulty {}, played with {}: HP may differ",
                   int(replay.savedDifficulty), int(game.fighterRules().savedDifficult()));
}

}  // namespace ReplayMatch

// The player holds its own copy of the replay, so the caller's may go away before the match
// starts.
ReplayMatchPlayer* ReplayMatchPlayer::Make(bx::World& world, const ReplayFile& replay) {
    bx::GameObject* object = world.CreateObject("[ReplayMatchPlayer]");
    world.DontDestroyOnLoad(object);
    auto* player = object->AddComponent<ReplayMatchPlayer>();
    player->replay = replay;
    return player;
}
