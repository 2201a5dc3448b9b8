#pragma once
// The persistent game manager: the choices for the next match (player and opponent, stage,
// mode, difficulty, boosters, survival HP, tutorial, the opponents beaten in a survival run),
// each mode's opponent and AI draws, the Zeni reward, and the menu the menu scene opens. It
// answers the fighters through IFighterRules and IFighterBodyChoice.
//
//   GameManager::I().BoostHp = true;   // set by the booster dialog before the match
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fighter/IBattleEvents.h"
#include "fighter/IFighterRules.h"
#include "fighter/animation/IFighterBodyChoice.h"
#include "framework/GameTypes.h"
#include "framework/SingletonMono.h"

// The choices of one match as a command or a test gives them, before the game manager holds them.
struct MatchSettings {
    int player = 0;  // fighter table indexes
    int npc = 1;
    int map = 0;  // stage table index
    GameMode mode = GameMode::ARCADE;
    GameDifficult difficulty = GameDifficult::MEDIUM;
    uint64_t seed = 7;        // the world's random seed the match is played with
    bool twoPlayers = false;  // two players on one machine: a versus match, no computer
};

class GameManager : public Orvelkit::SingletonMono<GameManager>,
                    public IFighterBodyChoice,
                    public IMatchEvents {
public:
    // ---- Fields, in the order the game manager is described (all start at 0, false or empty) --
    int player = 0;      // fighter table index of the player's fighter; -1 or the fighter count: random
    int npc = 0;         // fighter table index of the opponent; -1 or the fighter count: random
    int currentHP = 0;   // HP points the player won the last survival fight with; 0: none
    bool isWin = false;  // result of the last fight
    bool isPrefectWin = false;  // read by the results screen; nothing sets it yet
    int totalBonus = 0;         // bonus shown after a loss; nothing sets a non-zero one yet
    GameMode gameMode = GameMode::ARCADE;
    GameDifficult gameDifficult = GameDifficult::EASY;  // of the match (MEDIUM in training)
    bool BoostPower = false;                            // boosters active for the next match
    bool BoostHp = false;
    bool BoostKi = false;
    bool IsTutorialMatch = false;
    int enemyAILv = 0;                     // id of the opponent's AI record
    int map = 0;                           // stage table index of the next match
    bool HavePlayGame = false;             // a match has started in this run (set by the opening)
    bool NeedShowRating = false;           // the tournament's end asks for the rating prompt
    bool HaveViewAdsTrial = false;         // an ad was watched to try a locked fighter this match
    std::vector<int> arcadeLastEnemy;      // survival: the opponents beaten in this run, in order
    std::string defaultMenu = "MainMenu";  // the menu the menu scene opens when it loads
    MatchSettings settings;                // the last choices applied (Apply)
    // Two players on one machine: the match is a versus between two player fighters, nothing is
    // paid into the profile, and the session's score counts each side's wins.
    bool twoPlayers = false;
    std::array<int, 2> twoPlayerWins{};  // first player, second player

    // How the game manager reaches the pieces above it (set by the global interface and the
    // tournament; unset, each is logged and skipped).
    // Covers the screen briefly, then pushes the named menu (OnPlay's way to the versus screen).
    std::function<void(const std::string&)> coverThenPush;
    // The running tournament's next opponent (fighter index) and its AI difficulty.
    std::function<int()> tournamentEnemyIndex;
    std::function<int()> tournamentAILevel;

    // Boot step: the menu scene opens "MainMenu"; then callback (the boot routine).
    void Init(const std::function<void()>& callback);
    // Finishes the match set-up from the selection screens (random choices drawn, the profile's
    // last fighter recorded, a trial used for a locked fighter, the mode's opponent draws) and
    // goes to the versus screen.
    void OnPlay();
    // Indexes of the fighters the profile has unlocked, in table order.
    std::vector<int> GetUnlockedFighter() const;
    // The opponent's AI record: a uniform draw among the records of the match's difficulty;
    // enemyAILv stays when there is none.
    void RandomEnemyAI();
    // The tournament's opponent and an AI record of its difficulty.
    void PrepareTournamentEnemy();
    int GetEnemyAILevel() const { return enemyAILv; }
    static int GetModeID(int difficult, int modeIndex) { return modeIndex + difficult * 6; }
    static int GetModeID(GameDifficult difficult, GameMode mode) {
        return GetModeID(static_cast<int>(difficult), static_cast<int>(mode));
    }
    // The Zeni paid for the match just played (survival: by the opponents recorded); 0 and an
    // error when the mode table has no record for the mode and difficulty.
    int GetZenieReward() const;
    void PlayerWin() {}
    void PlayerLose() {}
    // True when index names a fighter of the table (false without a table).
    static bool IsFighterIndex(int index);
    static bool IsMapIndex(int index);
    // The profile's last fighter and stage, checked against the tables (edited preferences may
    // hold anything): out of range gives 0, logged.
    static int CheckedLastHero(int stored);
    static int CheckedLastMap(int stored);

    // Takes a match's choices: fighters, stage, mode and difficulty; a fresh run of opponents.
    void Apply(const MatchSettings& choice);

    // Survival: true once the run is over (four opponents recorded before the one just beaten).
    bool CheckEndSurvivalMode() const { return arcadeLastEnemy.size() == kSurvivalRecorded; }
    static constexpr size_t kSurvivalRecorded = 4;
    // Survival: records the beaten opponent, draws the next one and a stage for a later match.
    void NextEnemy();
    // The opponent: a uniform draw among the fighters that can be met, not the player's fighter
    // and not yet beaten in this run; then the AI record. When none is left (a table too small
    // for a survival run) the fighters not yet beaten are used, then any fighter but the
    // player's, logged; the opponent stays only when the table holds no other fighter.
    void RandomNewEnemy();
    // The stage of a later match: uniform over the stage table (unchanged without one).
    void RandomMap();
    // Where the menu scene goes after the match.
    void ClearToMenu();
    void ClearToMainMenu();
    void ClearToTournament();
    void ResetNewMatch();
    void ResetVernusMatch();

    // What fighters read of the match; the same answers as the fields above, live.
    const IFighterRules& fighterRules() const;

    // The fighter table's skin_texture_id of the chosen fighter; 0 when the index is out of the
    // table (a random choice not yet drawn selects fighter 0, as the match does) or no table.
    int skinTextureId(bool isPlayer) const override;

    // The winner's result: isWin, and the HP it ended on (carried into the next survival fight).
    void RecordResult(bool won, int32_t hp) override;
    // The computer's win: isWin false, currentHP left alone.
    void RecordLoss() override { isWin = false; }

protected:
    void Awake() override;

private:
    // A uniform draw from list; -1 for an empty list.
    int Draw(const std::vector<int>& list);
    // "Random" choice: -1 or the fighter count.
    static bool IsRandomChoice(int index);
};

// The game manager's answers to the fighters, on the game manager's own object, so that a
// fighter set up in the world finds them without knowing the game flow.
class GameManagerRules : public bx::Component, public IFighterRules {
public:
    GameMode gameMode() const override;
    // The profile's gameDifficult_ (EASY, a fresh profile's, when no profile is loaded).
    GameDifficult savedDifficult() const override;
    bool BoostHp() const override;
    bool BoostKi() const override;
    bool BoostPower() const override;
    int32_t currentHP() const override;
    bool IsTutorialMatch() const override;
    bool CheckEndSurvivalMode() const override;
    bool twoPlayers() const override;

private:
    friend class GameManager;
    const GameManager* manager_ = nullptr;
};
