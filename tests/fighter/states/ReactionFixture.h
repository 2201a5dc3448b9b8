#pragma once
// The states fixture with the reaction and end-of-fight states, and the pieces around a fighter
// that they talk to: a battle HUD and a match that record what they are told, a camera that
// counts its shakes, haptics that count their pulses, rules whose difficulty and tutorial flag
// the test sets, and an opponent that records its win. Every call goes into one shared log so a
// test can check the order.
#include <string>
#include <vector>

#include "fighter/IBattleEvents.h"
#include "fighter/states/PlayerReactionStates.h"
#include "fighter/states/StatesFixture.h"

namespace states_test {

using EventLog = std::vector<std::string>;

class RecordingHud : public bx::Component, public IBattleHud {
public:
    EventLog* log = nullptr;
    int p1Hits = 0;
    void OnP1GetHit() override { ++p1Hits; }
    void ActEndFight(bool isPlayerWin) override {
        Write(isPlayerWin ? "ActEndFight(true)" : "ActEndFight(false)");
    }

private:
    void Write(const char* event) {
        if (log) log->emplace_back(event);
    }
};

class RecordingMatch : public bx::Component, public IMatchEvents {
public:
    EventLog* log = nullptr;
    int results = 0;
    bool isWin = false;
    int32_t currentHP = -1;
    void BattleEnd(bool isWin_) override {
        if (log) log->emplace_back(isWin_ ? "BattleEnd(true)" : "BattleEnd(false)");
    }
    void RecordResult(bool isWin_, int32_t hp) override {
        ++results;
        isWin = isWin_;
        currentHP = hp;
    }
};

class WinningOpponent : public BaseCharacter {
public:
    EventLog* log = nullptr;
    std::vector<StateID> told;
    BaseCharacter* loser = nullptr;
    StateID loserStateAtWin = StateID::NullStateID;  // the player's state when told it won
    void AlertAI(StateID id) override { told.push_back(id); }
    void OnWin() override {
        if (log) log->emplace_back("opponent OnWin");
        if (loser) loserStateAtWin = loser->stateID();
    }
};

struct PulseCounter : PlayerControl::Haptics {
    bool on = true;
    int pulses = 0;
    bool vibrationOn() const override { return on; }
    void LightPulse() override { ++pulses; }
};

struct MatchRules : IFighterRules {
    GameDifficult saved = GameDifficult::MEDIUM;
    bool tutorial = false;
    GameMode gameMode() const override { return GameMode::ARCADE; }
    GameDifficult savedDifficult() const override { return saved; }
    bool IsTutorialMatch() const override { return tutorial; }
};

class ReactionTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        RegisterPlayerReactionStates(factory_);
        BeforeBattleScene();
        bx::GameObject* battle = world().CreateObject("Battle");
        hud_ = battle->AddComponent<RecordingHud>();
        hud_->log = &events_;
        match_ = battle->AddComponent<RecordingMatch>();
        match_->log = &events_;
        camera_ = world().CreateObject("INGAME_CAM")->AddComponent<ShakeCounter>();
    }

    // What lives before the battle scene is made (the game-wide managers made at boot).
    virtual void BeforeBattleScene() {}

    // The fighter as StatesTest builds it, with this fixture's rules, haptics and opponent.
    void BuildFighter(bx::Vec2 playerAt = {-60, kGroundY}, bx::Vec2 opponentAt = {60, kGroundY}) {
        ASSERT_NO_FATAL_FAILURE(Build(3, playerAt, opponentAt));
        ASSERT_EQ(player_->battleHud, hud_);
        ASSERT_EQ(player_->matchEvents, match_);
        player_->rules = &matchRules_;
        player_->haptics = &pulses_;
        bx::GameObject* npc = world().CreateObject("Opponent");
        npc->SetPosition(opponentAt);
        winner_ = npc->AddComponent<WinningOpponent>();
        winner_->log = &events_;
        winner_->_oppenent = player_;
        winner_->loser = player_;
        player_->_oppenent = winner_;
    }

    bx::GameObject& opponentObject() { return winner_->gameObject(); }

    // A hit record with a knock-back the tests can follow.
    static HitData MakeHit(HitType type, float pushForce = 240,
                           HitDirection direction = HitDirection::Horizontal) {
        HitData hit;
        hit.index = HitDataIndexName::ATK_COMBO_1;
        hit.hitType = type;
        hit.hitDirection = direction;
        hit.dame = 25;
        hit.pushForce = pushForce;
        hit.friction = 2.0f;
        hit.moveTime = 0.3f;
        hit.stunTime = 0.5f;
        return hit;
    }

    void TakeHit(const HitData& hit) { player_->OnGetHit(hit, position()); }

    EventLog events_;
    MatchRules matchRules_;
    PulseCounter pulses_;
    RecordingHud* hud_ = nullptr;
    RecordingMatch* match_ = nullptr;
    ShakeCounter* camera_ = nullptr;
    WinningOpponent* winner_ = nullptr;
};

}  // namespace states_test
