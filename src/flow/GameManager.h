#pragma once
// The persistent game manager: the choices for the next match. For now it holds the fields the
// fighters read (player and opponent, mode, difficulty, boosters, survival HP, tutorial) and
// answers the fighters through IFighterRules and IFighterBodyChoice; the mode rules, draws and
// menus join it with the game flow.
//
//   GameManager::I().BoostHp = true;   // set by the booster dialog before the match
#include <cstdint>

#include "fighter/IBattleEvents.h"
#include "fighter/IFighterRules.h"
#include "fighter/animation/IFighterBodyChoice.h"
#include "framework/GameTypes.h"
#include "framework/SingletonMono.h"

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
    int enemyAILv = 0;  // id of the opponent's AI record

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

private:
    friend class GameManager;
    const GameManager* manager_ = nullptr;
};
