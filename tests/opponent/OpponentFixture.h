#pragma once
// The training ground with the computer as the partner (Daro against the AI's Zanto on the first
// stage), for the opponent's tests: the AI's record can be replaced by one the test writes, the
// fighters put on marks, and the AI's thinking called or run frame by frame.
#include <gtest/gtest.h>

#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "opponent/states/NPCBasicStates.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace opponent_test {

// Every rate 0 and ranges of the test's own: a test raises the rates it is about.
inline AIParam Quiet() {
    AIParam p;
    p.melee_range = 30;
    p.defend_move_range = 80;
    p.strong_atk_range = 120;
    p.action_delay = 0.2f;
    return p;
}

// Rules a test sets at will (the survival chain, the tutorial, the boosters, the difficulty).
struct TestRules : IFighterRules {
    GameMode mode = GameMode::ARCADE;
    GameDifficult saved = GameDifficult::MEDIUM;
    bool tutorial = false, boostPower = false, survivalOver = true;
    GameMode gameMode() const override { return mode; }
    GameDifficult savedDifficult() const override { return saved; }
    bool BoostPower() const override { return boostPower; }
    bool IsTutorialMatch() const override { return tutorial; }
    bool CheckEndSurvivalMode() const override { return survivalOver; }
};

class OpponentTest : public match_test::MatchFixture {
protected:
    // The training ground with the AI partner; rules: arcade lets a fighter fall.
    void Build(GameDifficult difficulty = GameDifficult::MEDIUM, SandboxRules rules = SandboxRules::Arcade,
               const char* opponent = "ZANTO", const char* fighter = "DARO") {
        SandboxSettings s = match_test::Choice(fighter, 1, opponent);
        s.dummy = DummyMode::AI;
        s.difficulty = difficulty;
        s.rules = rules;
        ASSERT_TRUE(sandbox.Build(world(), s));
        ASSERT_NE(sandbox.npc, nullptr);
        npc = sandbox.npc;
        ai = npc->aiControl;
        player = sandbox.player;
    }
    // Both fighters gap apart on the ground line of the spawn points, facing each other.
    void Place(float gap) {
        player->gameObject().SetPosition({-gap / 2, 14, 0});
        npc->gameObject().SetPosition({gap / 2, 14, 0});
        player->UpdateFacingEnemy();
        npc->UpdateFacingEnemy();
    }
    NPCBlockState& block() { return *npc->npcBlockState; }
    NPCMoveState& move() { return *npc->npcMoveState; }

    FighterSandbox sandbox;
    NpcControl* npc = nullptr;
    AIControl* ai = nullptr;
    PlayerControl* player = nullptr;
};

}  // namespace opponent_test
