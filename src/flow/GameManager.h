#pragma once
// The persistent game manager: the choices for the next match. For now it holds the fields the
// fighters and the match read (player and opponent, stage, mode, difficulty, boosters, survival HP,
// tutorial, the opponents beaten in a survival run) and answers the fighters through IFighterRules
// and IFighterBodyChoice; the selection menus' draws join it with the game flow (the survival draw
// here is a plain one among the fighters not yet met).
//
//   GameManager::I().BoostHp = true;   // set by the booster dialog before the match
#include <cstdint>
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
    uint64_t seed = 7;  // the world's random seed the match is played with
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
    std::vector<int> arcadeLastEnemy;      // survival: the opponents beaten in this run, in order
    std::string defaultMenu = "MainMenu";  // the menu the menu scene opens when it loads
    MatchSettings settings;                // the last choices applied (Apply)

    // Takes a match's choices: fighters, stage, mode and difficulty; a fresh run of opponents.
    void Apply(const MatchSettings& choice);

    // Survival: true once the run is over (four opponents recorded before the one just beaten).
    bool CheckEndSurvivalMode() const { return arcadeLastEnemy.size() == kSurvivalRecorded; }
    static constexpr size_t kSurvivalRecorded = 4;
    // Survival: records the beaten opponent, draws the next one and a stage for a later match.
    void NextEnemy();
    // The opponent: a uniform draw among the fighters that can be met, not the player's fighter
    // and not yet beaten in this run; the opponent stays as it is when none is left.
    void RandomNewEnemy();
    // The stage of a later match: uniform over the stage table.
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

private:
    friend class GameManager;
    const GameManager* manager_ = nullptr;
};
