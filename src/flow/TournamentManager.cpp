/*
 * Draws a 16-fighter bracket, moves it on after each of the player's matches and pays the champion
 * into the profile. Everything rests on one saved record: the drawn fighters, a flat list of match
 * results, the round and a serial number. Joining fills it, PlayerEndGame appends the results that
 * decide who meets in later rounds, and a claim or surrender drops the fighter list. The serial,
 * copied into the profile on payment, keeps one bracket from paying twice.
 */
#include "flow/TournamentManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/SaveGameManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("flow");
    return log;
}
constexpr std::string_view kSource = "save entry 'tournament'";

// A value outside the known difficulties lands on the nearest end, so the reward and AI tables are
// read within their rows.
int DifficultIndex(GameDifficult d) {
    return std::clamp(static_cast<int>(d), 0, kGameDifficultCount - 1);
}
}  // namespace

TournamentManager::~TournamentManager() {
    // Registration gave the save manager this pointer; it is taken back unless that singleton is
    // already gone.
    if (Orvelkit::SaveGameManager::Exists()) Orvelkit::SaveGameManager::I().Unregister(this);
}

void TournamentManager::SetData(std::string_view data) {
    data_ = TournamentSaveData::FromText(data, kSource);
}

void TournamentManager::RegisterSaveData() {
    Orvelkit::SaveGameManager::I().RegisterMandatoryData(kEntryName, this);
}

void TournamentManager::Init() {
    if (!data_.IsOnTournament()) return;
    if (data_.IsChampion() && IsPrizePaid()) {
        Log().warn(
            "tournament: the champion's prize of tournament {} was paid but the bracket was not "
            "ended; it ends now",
            data_.Serial);
        // Ends the bracket as a finished claim does: the win is marked before Surrender, whose
        // save then carries both changes.
        data_.IsFirstWinMode[size_t(DifficultIndex(data_.CurrentDifficult))] = true;
        Surrender();
    }
}

void TournamentManager::Save() {
    Orvelkit::SaveGameManager::I().Save(true, true);
}

bx::Random& TournamentManager::SharedRandom() {
    if (GameManager::Exists()) return GameManager::I().world().random();
    static bx::Random fallback;
    return fallback;
}

bool TournamentManager::IsTopFighter(std::string_view name) {
    return std::find(sTopFighter.begin(), sTopFighter.end(), name) != sTopFighter.end();
}

int TournamentManager::FighterIndex(std::string_view name) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table) return -1;
    for (size_t i = 0; i < table->records.size(); ++i)
        if (table->records[i].name == name) return static_cast<int>(i);
    return -1;
}

bool TournamentManager::JoinTournament(std::string_view characterName) {
    return JoinTournament(characterName, SharedRandom());
}

bool TournamentManager::JoinTournament(std::string_view characterName, bx::Random& random) {
    // Only fighters that can be played take part; each name once (a table may list one twice).
    std::vector<std::string> candidates;
    if (const ConfigFighter* table = ConfigDataManager::configFighter.get()) {
        for (const ConfigFighterRecord& record : table->records) {
            if (record.price_type == CurrencyType::COMMING_SOON || record.name == characterName) continue;
            if (std::find(candidates.begin(), candidates.end(), record.name) == candidates.end())
                candidates.push_back(record.name);
        }
    }
    if (candidates.empty()) {
        Log().error("tournament: no fighter but {} can be drawn from the fighter table; no tournament starts",
                    characterName);
        return false;
    }
    if (candidates.size() < size_t(sNumFighter - 1))
        Log().error(
            "tournament: only {} fighters besides {} can be drawn for the 15 places; some take part "
            "twice",
            candidates.size(), characterName);
    std::vector<std::string> names;
    std::vector<std::string> pool;
    for (int i = 0; i < sNumFighter - 1; ++i) {
        if (pool.empty()) pool = candidates;  // a small roster: every fighter once before any twice
        // The clamp keeps the pick a valid index even if the draw gives its upper bound. Picked
        // names leave the pool, so with 10 candidates all 10 get a place before 5 of them get a
        // second.
        const size_t pick = size_t(std::clamp(random.Range(0, int(pool.size())), 0, int(pool.size()) - 1));
        names.push_back(pool[pick]);
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
    }
    // The player goes in at index 15, the second of the last pair; GetEnemyIndex and PlayerEndGame
    // rely on this place.
    names.emplace_back(characterName);
    const int paid = DataManager::Exists() ? DataManager::I().saveData.tournamentPaid : 0;
    // Counting on from the higher number keeps a new bracket from matching the profile's paid
    // mark: with Serial 0 and paid 7 it gets 8, so IsPrizePaid is false.
    data_.Serial = std::max(data_.Serial, paid) + 1;
    data_.FighterListIndex = std::move(names);
    data_.ResultList = std::vector<int>{};
    data_.Round = 0;
    data_.CurrentDifficult = GameManager::Exists() ? GameManager::I().gameDifficult : GameDifficult::EASY;
    Log().info("tournament {}: {} joins at {}", data_.Serial, characterName,
               ToString(data_.CurrentDifficult));
    Save();
    return true;
}

void TournamentManager::Surrender() {
    // Only the fighter list goes. Serial and the first-win marks stay, since the next join and
    // later prizes are worked out from them.
    data_.FighterListIndex.reset();
    Save();
}

void TournamentManager::PlayerEndGame(bool isWin) {
    PlayerEndGame(isWin, SharedRandom());
}

void TournamentManager::PlayerEndGame(bool isWin, bx::Random& random) {
    if (!data_.IsCorrectData() || data_.Round >= TournamentSaveData::kRounds || !data_.IsPlayerAlive()) {
        // A match reported twice, or with no bracket running: the bracket must not move on.
        Log().error(
            "tournament: a match end ({}) came with no match of the player to decide (round {}); "
            "ignored",
            isWin ? "won" : "lost", data_.Round);
        return;
    }
    std::vector<int>& results = *data_.ResultList;
    // Results past what the rounds played use (a loss appends more than needed) are dropped first,
    // so each round reads its own.
    results.resize(std::min(results.size(), TournamentSaveData::ResultsBefore(data_.Round)));
    if (isWin) {
        const std::vector<std::string> list = *data_.FighterListAtRound(data_.Round);
        // Decides the round's matches except the last pair, which is the player's: 16 fighters
        // give 7 results here, the final's 2 give none.
        for (size_t k = 0; k + 1 < list.size() / 2; ++k) {
            const std::string& a = list[2 * k];
            const std::string& b = list[2 * k + 1];
            const bool topA = IsTopFighter(a), topB = IsTopFighter(b);
            int result;
            // 1 sends the first of the pair on, 0 the second. A lone top fighter wins outright;
            // two top fighters, or two others, are settled by chance.
            if (topA != topB) {
                result = topA ? 1 : 0;
            } else {
                result = std::clamp(random.Range(0, 2), 0, 1);
            }
            results.push_back(result);
        }
        data_.Round += 1;
    } else {
        // The count covers at least the matches left: 4 * 8 = 32 for the 15 from round 0, 1 * 1 =
        // 1 for the final. The player's own match is among them, so its 1 sends the opponent on.
        const int r = data_.Round;
        // Every remaining match goes to the first fighter of its pair.
        results.insert(results.end(), size_t((4 - r) * (8 >> r)), 1);
        data_.Round = TournamentSaveData::kRounds;
    }
    // The player is the second of the last pair: 0 sends the player on.
    results.push_back(isWin ? 0 : 1);
    Save();
}

int TournamentManager::GetEnemyIndex() const {
    const auto list = data_.FighterListAtRound(data_.Round);
    // The opponent stands just before the player: index 14 of 16 in round 0, index 0 in the final.
    // One fighter left means no match, hence -1.
    if (!list || list->size() < 2) return -1;
    return FighterIndex((*list)[list->size() - 2]);
}

int TournamentManager::GetPlayerFighterIndex() const {
    return FighterIndex(data_.PlayerName());
}

GameDifficult TournamentManager::GetAILevel() const {
    // MEDIUM in round 2 reads row 1, column 2 and gives HARD; round 4 reads column 3.
    return sIALevel[DifficultIndex(data_.CurrentDifficult)][std::clamp(data_.Round, 0, 3)];
}

int TournamentManager::GetDiamondReward(GameDifficult difficult) const {
    const int d = DifficultIndex(difficult);
    return sReward[d][data_.IsFirstWinMode[size_t(d)] ? 1 : 0];
}

bool TournamentManager::PrizeIsFighter() const {
    const bool owned = DataManager::Exists() && DataManager::I().IsUnlockCharacter(sFighterRewardName);
    return data_.CurrentDifficult == GameDifficult::HELL && !owned;
}

bool TournamentManager::IsPrizePaid() const {
    // A record with Serial 0 doesn't count as paid, even when the profile's mark is 0 as well.
    return DataManager::Exists() && data_.Serial != 0 &&
           DataManager::I().saveData.tournamentPaid == data_.Serial;
}

std::optional<TournamentManager::Prize> TournamentManager::ClaimChampionReward() {
    if (!data_.IsChampion()) {
        Log().error("tournament: a prize was claimed without a champion; nothing paid");
        return std::nullopt;
    }
    if (!DataManager::Exists()) {
        Log().error("tournament: no profile to pay the champion's prize into; nothing paid");
        return std::nullopt;
    }
    DataManager& profile = DataManager::I();
    Prize prize;
    // A paid bracket is still ended below, but the prize stays empty and the caller gets null.
    if (IsPrizePaid()) {
        Log().warn("tournament: the prize of tournament {} was already paid; not paid again", data_.Serial);
    } else {
        // The prize and the mark go into the profile together: the unlock and AddZeni each save it.
        profile.saveData.tournamentPaid = data_.Serial;
        // The prize is chosen before the unlock and the first-win mark, as either would change the
        // answer: a first win at EASY would give 5 instead of 25.
        if (PrizeIsFighter()) {
            prize.fighter = sFighterRewardName;
            profile.UnlockNewCharacter(CurrencyType::ADS, 0, sFighterRewardName);
        } else {
            prize.zeni = GetDiamondReward(data_.CurrentDifficult);
            profile.AddZeni(prize.zeni);
        }
        Log().info("tournament {}: the champion receives {}", data_.Serial,
                   prize.fighter.empty() ? std::to_string(prize.zeni) + " Zeni" : prize.fighter);
    }
    // A won tournament lowers the next prize at its difficulty.
    data_.IsFirstWinMode[size_t(DifficultIndex(data_.CurrentDifficult))] = true;
    // Comes after the profile has the prize: a stop before this save leaves a paid bracket, which
    // Init ends after loading.
    Surrender();
    if (prize.zeni == 0 && prize.fighter.empty()) return std::nullopt;
    return prize;
}
