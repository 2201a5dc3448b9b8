#pragma once
// The 16-fighter tournament: joining draws the bracket, each of the player's matches moves it on a
// round (the other matches of the round decided by a draw that favours the top fighters), a loss
// settles the rest at once, and the champion claims a Zeni prize or, at HELL, the reward fighter.
// The bracket is the save file's entry "tournament" and every change is saved at once.
//
//   TournamentManager::I().JoinTournament("DARO");      // the fighter screen
//   GameManager::I().npc = TournamentManager::I().GetEnemyIndex();
//   TournamentManager::I().PlayerEndGame(true);         // after the match
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ISaveData.h"
#include "data/TournamentSaveData.h"
#include "framework/GameTypes.h"
#include "framework/Singleton.h"

namespace bx {
class Random;
}

class TournamentManager : public Orvelkit::Singleton<TournamentManager>, public Orvelkit::ISaveData {
public:
    using SaveGameData = TournamentSaveData;
    static constexpr std::string_view kEntryName = "tournament";
    static constexpr int sNumFighter = TournamentSaveData::kNumFighter;
    static constexpr const char* sFighterRewardName = "DARO RX3";
    // Prize in Zeni by difficulty, and whether a tournament there was already won (column 1).
    static constexpr int sReward[4][2] = {{25, 5}, {50, 8}, {100, 5}, {200, 10}};
    // The opponent's AI difficulty by tournament difficulty and round (rounds above 3 count as 3).
    static constexpr GameDifficult sIALevel[4][4] = {
        {GameDifficult::EASY, GameDifficult::EASY, GameDifficult::MEDIUM, GameDifficult::MEDIUM},
        {GameDifficult::MEDIUM, GameDifficult::MEDIUM, GameDifficult::HARD, GameDifficult::HARD},
        {GameDifficult::HARD, GameDifficult::HARD, GameDifficult::HELL, GameDifficult::HELL},
        {GameDifficult::HELL, GameDifficult::HELL, GameDifficult::HELL, GameDifficult::HELL}};
    // Fighters that win their simulated matches against anyone not in this list.
    static constexpr std::array<std::string_view, 17> sTopFighter = {
        "DARO UT", "VELKO UT",       "KIVRA",       "KUMBO OZGAR", "WENNET",        "JORUN",
        "BEXOR",   "ZANTO GUARDIAN", "JORUN ULTRA", "CHALDO",      "FUSION ZORVIN", "DARO LEGEND",
        "BRAKK",   "KUMBO",          "VELKO BLUE",  "DARO BLUE",   "FROXA GOLD"};

    ~TournamentManager() override;

    // ---- The saved record ------------------------------------------------------------------------
    nlohmann::ordered_json GetData() override { return data_.ToJson(); }
    void SetData(std::string_view data) override;
    void RegisterSaveData() override;
    // After loading: a bracket whose prize the profile already holds (the game stopped between
    // the two saves of the claim) is ended now.
    void Init();

    bool IsOnTournament() const { return data_.IsOnTournament(); }
    bool IsCorrectData() const { return data_.IsCorrectData(); }

    // Draws a new bracket around the player's fighter and saves. The 15 others are distinct
    // fighters that can be played, not the player's; a roster with fewer of them repeats some
    // (logged). False (logged, nothing changed) when no other fighter can be drawn at all.
    bool JoinTournament(std::string_view characterName);
    bool JoinTournament(std::string_view characterName, bx::Random& random);
    // No tournament running any more; saved.
    void Surrender();
    // After each of the player's matches (a match left from the pause menu is a loss); saved.
    void PlayerEndGame(bool isWin);
    void PlayerEndGame(bool isWin, bx::Random& random);
    void PlayerStartNewGame() {}

    int GetRound() const { return data_.Round; }
    GameDifficult CurrentDifficult() const { return data_.CurrentDifficult; }
    std::optional<std::vector<std::string>> GetFighterListAtRound(int round) const {
        return data_.FighterListAtRound(round);
    }
    bool IsPlayerAlive() const { return data_.IsPlayerAlive(); }
    bool IsChampion() const { return data_.IsChampion(); }
    // Table index of the player's opponent this round; -1 when there is none or no such record.
    int GetEnemyIndex() const;
    std::string GetPlayerFighterName() const { return data_.PlayerName(); }
    int GetPlayerFighterIndex() const;
    // The opponent's AI difficulty for the running tournament's difficulty and round.
    GameDifficult GetAILevel() const;
    // The champion's prize at a difficulty, in Zeni.
    int GetDiamondReward(GameDifficult difficult) const;
    // Whether the champion's prize of this tournament is the reward fighter (HELL, not yet owned).
    bool PrizeIsFighter() const;

    // What the champion received.
    struct Prize {
        int zeni = 0;
        std::string fighter;  // the reward fighter's name, or empty
    };
    // The champion's prize: paid into the profile together with the mark that this bracket was
    // paid, in one save of the profile; then the bracket ends (Surrender) and the difficulty counts
    // as won. Null (nothing paid) when the player is not the champion or the prize was paid.
    std::optional<Prize> ClaimChampionReward();
    // The profile already holds this bracket's prize.
    bool IsPrizePaid() const;

    const TournamentSaveData& data() const { return data_; }
    // Index of a fighter name in the table; -1 when none.
    static int FighterIndex(std::string_view name);
    static bool IsTopFighter(std::string_view name);

private:
    void Save();
    bx::Random& SharedRandom();
    TournamentSaveData data_ = TournamentSaveData::FromText("", "");
};
