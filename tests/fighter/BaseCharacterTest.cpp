// The fighter base: HP and KI setters, the state switch, death and revival, levels, facing.
#include "fighter/BaseCharacter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/templates/FieldReader.h"
#include "support/WorldFixture.h"

namespace {

// Keeps every HP and KI update in order, so a test can check how often the HUD was told as well as
// the last value. The KI maximum is dropped.
struct FakeHud : IFighterHud {
    struct Hp {
        float hp, maxHP;
    };
    std::vector<Hp> hp;
    std::vector<float> ki;
    void SetHp(float value, float max) override { hp.push_back({value, max}); }
    void SetKi(float value, float) override { ki.push_back(value); }
    void SetAvatar(std::string_view) override {}
};

// The mode is a plain member, so one object can serve several cases.
struct FakeRules : IFighterRules {
    GameMode mode = GameMode::ARCADE;
    GameMode gameMode() const override { return mode; }
};

// Reports its switches to the opponent, as the player's fighter does, and records what it is told.
class TestFighter : public BaseCharacter {
public:
    // Null means this fighter records nothing. The fixture sets it on the opponent only, so each
    // "told" entry comes from a switch of the other fighter.
    std::vector<std::string>* events = nullptr;
    int deaths = 0;
    bool grounded = true;

    void OnDead() override {
        ++deaths;
        // The count is extra; the base still has to run its own part of the death.
        BaseCharacter::OnDead();
    }
    void AlertAI(StateID id) override {
        if (events) events->push_back("told " + std::string(ToString(id)));
    }
    void SetRoot(bx::GameObject* root) { _trans = root; }

protected:
    void ReportStateChange(StateID id) override {
        if (_oppenent) _oppenent->AlertAI(id);
    }
    // Replaces the ground check with a flag, so a test can put the fighter in the air without
    // simulating physics.
    bool IsGrounded() const override { return grounded; }
};

// The computer's fighter: its switches end after entering the new state.
class SilentFighter : public BaseCharacter {};

// Writes to the same list as the opponent's AlertAI, which puts exits, entries and reports in one
// sequence. The list is held by reference and must outlive the state.
class RecordingState : public BasicState {
public:
    RecordingState(BaseCharacter* parent, StateID id, std::vector<std::string>& events)
        : BasicState(parent, id), events_(events) {}
    void EnterState() override { events_.push_back("enter " + std::string(ToString(ID()))); }
    void ExitState() override { events_.push_back("exit " + std::string(ToString(ID()))); }

private:
    std::vector<std::string>& events_;
};

class FighterTest : public bx::test::WorldFixture {
protected:
    // Builds two fighters that point at each other. The fighter under test gets a body with a
    // collider, a HUD and maxima of 1000 HP and 100 KI. The base set-up runs first because the
    // objects are created in its world.
    void SetUp() override {
        WorldFixture::SetUp();
        bx::GameObject* object = world().CreateObject("Player_Test");
        body_ = world().CreateObject("BODY", object);
        collider_ = body_->AddComponent<bx::BoxCollider>();
        fighter_ = object->AddComponent<TestFighter>();
        fighter_->bodyTrans = body_;
        fighter_->hub = &hud_;
        fighter_->maxHP = 1000;
        fighter_->maxKI = 100;
        opponent_ = world().CreateObject("Opponent")->AddComponent<TestFighter>();
        fighter_->_oppenent = opponent_;
        opponent_->_oppenent = fighter_;
        opponent_->events = &events_;
    }

    FakeHud hud_;
    std::vector<std::string> events_;
    bx::GameObject* body_ = nullptr;
    bx::BoxCollider* collider_ = nullptr;
    TestFighter* fighter_ = nullptr;
    TestFighter* opponent_ = nullptr;
};

// One row sets up training in one of two ways. With ruleMode empty no rules are linked and
// trainingFlag decides; with ruleMode given, the rules decide and the flag is ignored.
struct HpCase {
    const char* name;
    int maxHP;
    bool trainingFlag;                 // trainingMode set, no rules linked
    std::optional<GameMode> ruleMode;  // rules linked with this mode
    int value;
    int expectedHp;
    bool dies;
    float hudHp;  // last HP the HUD shows
};

TEST_F(FighterTest, HpSetterStoresRefillsInTrainingAndDiesBelowOne) {
    // A fifth of 1001 is 200.2, so in training 200 refills to 1001 while 201 stays. Outside
    // training the value is stored as given, even above the maximum or below zero; only the HUD
    // figure stops at 0.
    const HpCase cases[] = {
        {"plain value is shown", 1000, false, {}, 640, 640, false, 640},
        {"above the maximum is kept, not clamped", 1000, false, {}, 1200, 1200, false, 1200},
        {"one HP is still alive", 1000, false, {}, 1, 1, false, 1},
        {"zero dies and the HUD shows empty", 1000, false, {}, 0, 0, true, 0},
        {"negative dies, the HUD never shows it", 1000, false, {}, -35, -35, true, 0},
        {"training: exactly a fifth refills", 1001, true, {}, 200, 1001, false, 1001},
        {"training: just above a fifth stays", 1001, true, {}, 201, 201, false, 201},
        {"training: a lethal value refills", 1001, true, {}, -10, 1001, false, 1001},
        {"training read from the match rules", 1000, false, GameMode::TRANING, 150, 1000, false, 1000},
        {"rules say arcade: the stale flag is not used", 1000, true, GameMode::ARCADE, 150, 150, false, 150},
    };
    FakeRules rules;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes first because the previous case may have left the fighter dead. The HUD list and
        // the death count are cleared after it, so they cover the SetHP call alone.
        fighter_->Reborn(1.0f);  // alive, full bar
        hud_.hp.clear();
        fighter_->deaths = 0;
        fighter_->maxHP = c.maxHP;
        fighter_->trainingMode = c.trainingFlag;
        // With no rules linked this ARCADE is only a filler, since the pointer below stays null.
        rules.mode = c.ruleMode.value_or(GameMode::ARCADE);
        fighter_->rules = c.ruleMode ? &rules : nullptr;

        fighter_->SetHP(c.value);

        EXPECT_EQ(fighter_->HP(), c.expectedHp);
        EXPECT_EQ(fighter_->isDead(), c.dies);
        EXPECT_EQ(fighter_->deaths, c.dies ? 1 : 0);
        // Exactly one update, so a refill must not show the low value first and the full bar
        // afterwards.
        ASSERT_EQ(hud_.hp.size(), 1u);
        EXPECT_EQ(hud_.hp.back().hp, c.hudHp);
        EXPECT_EQ(hud_.hp.back().maxHP, static_cast<float>(c.maxHP));
        // A dead fighter's body collider is switched off, and a training refill must leave it on.
        EXPECT_EQ(collider_->enabled(), !c.dies);
    }
}

TEST_F(FighterTest, ASecondFatalValueDoesNotKillTheFighterTwice) {
    fighter_->SetHP(0);
    fighter_->SetHP(-20);
    EXPECT_EQ(fighter_->deaths, 1);
    // The later value is still stored; only the death is not repeated.
    EXPECT_EQ(fighter_->HP(), -20);
}

TEST_F(FighterTest, KiSetterStoresAndShowsAnyValueUnclamped) {
    // With a maximum of 100, both 150 and -5 must come back unchanged.
    for (float value : {50.0f, 100.0f, 150.0f, -5.0f, 0.0f}) {
        fighter_->SetKI(value);
        EXPECT_EQ(fighter_->KI(), value);
        // Guards the back() call below, which is undefined on an empty vector.
        ASSERT_FALSE(hud_.ki.empty());
        EXPECT_EQ(hud_.ki.back(), value);
    }
    fighter_->hub = nullptr;  // no HUD panel linked: still stored
    fighter_->SetKI(30);
    EXPECT_EQ(fighter_->KI(), 30);
}

TEST_F(FighterTest, RebornGivesTheTruncatedShareOfMaxHpAndNeverLessThanOne) {
    const struct {
        int maxHP;
        float share;
        // 1001 * 0.5 is 500.5 and truncates to 500. A share of 0 would give 0 HP, which counts as
        // dead, so the result is raised to 1.
        int expected;
    } cases[] = {{1001, 0.5f, 500}, {1000, 0.333f, 333}, {1000, 1.0f, 1000}, {1000, 0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        fighter_->maxHP = c.maxHP;
        // Killed anew in each case, so that Reborn has a dead flag and a disabled collider to
        // undo.
        fighter_->SetHP(0);
        ASSERT_TRUE(fighter_->isDead());
        ASSERT_FALSE(collider_->enabled());
        fighter_->Reborn(c.share);
        EXPECT_EQ(fighter_->HP(), c.expected);
        EXPECT_FALSE(fighter_->isDead());
        EXPECT_TRUE(collider_->enabled());
    }
}

TEST_F(FighterTest, SwitchExitsTheOldStateThenEntersTheNewOneThenTellsTheOpponent) {
    RecordingState idle(fighter_, StateID::IdleStateID, events_);
    RecordingState move(fighter_, StateID::MoveStateID, events_);
    EXPECT_EQ(fighter_->stateID(), StateID::NullStateID);  // a fresh fighter has a state to exit

    fighter_->ChangeState(&idle);
    fighter_->ChangeState(&move);

    // The first switch leaves the initial null state, which records nothing, so the list opens
    // with an entry. The opponent is told after the new state is entered, so "told IdleStateID"
    // still belongs to the first switch and precedes the exit from idle.
    const std::vector<std::string> expected = {"enter IdleStateID", "told IdleStateID", "exit IdleStateID",
                                               "enter MoveStateID", "told MoveStateID"};
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(fighter_->currentState, &move);
    EXPECT_EQ(fighter_->stateID(), StateID::MoveStateID);
}

TEST_F(FighterTest, DeadFighterIgnoresSwitchesAndAMissingStateIsRefused) {
    RecordingState idle(fighter_, StateID::IdleStateID, events_);
    RecordingState block(fighter_, StateID::BlockStateID, events_);
    fighter_->ChangeState(&idle);
    events_.clear();

    // A null state must be refused before the old one is left; otherwise the fighter would end up
    // with no state.
    fighter_->ChangeState(nullptr);
    EXPECT_EQ(fighter_->currentState, &idle);
    EXPECT_TRUE(logs().Contains("missing state"));

    fighter_->SetHP(0);
    fighter_->ChangeState(&block);
    // The list was cleared before both attempts, so this one check shows that neither the null
    // switch nor the switch after death exited idle or told the opponent.
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(fighter_->currentState, &idle);
}

TEST_F(FighterTest, ComputerFighterSwitchTellsNobody) {
    auto* npc = world().CreateObject("Npc")->AddComponent<SilentFighter>();
    // The opponent does record what it is told, so a report from the base class would show up as a
    // second entry.
    npc->_oppenent = opponent_;
    RecordingState idle(npc, StateID::IdleStateID, events_);
    npc->ChangeState(&idle);
    EXPECT_EQ(events_, std::vector<std::string>{"enter IdleStateID"});
}

TEST_F(FighterTest, PowerLevelPropertiesFollowTheCurrentLevel) {
    CharacterInfo l0, l1, l2;
    // With a single level, level 0 is the first and the last at once: already the maximum, yet
    // with no aura and no previous level.
    fighter_->levelPowerInfo = {&l0};
    EXPECT_TRUE(fighter_->isMaxPowerLevel());
    EXPECT_FALSE(fighter_->showPowerAura());
    EXPECT_EQ(fighter_->currentPowerData(), &l0);
    EXPECT_EQ(fighter_->previousPowerData(), nullptr);

    fighter_->levelPowerInfo = {&l0, &l1, &l2};
    fighter_->currentPowerLevel = 1;
    // In a list of three, index 1 lies between the ends, so it has a previous level and is not the
    // maximum; index 2 is.
    EXPECT_FALSE(fighter_->isMaxPowerLevel());
    EXPECT_TRUE(fighter_->showPowerAura());
    EXPECT_EQ(fighter_->currentPowerData(), &l1);
    EXPECT_EQ(fighter_->previousPowerData(), &l0);
    fighter_->currentPowerLevel = 2;
    EXPECT_TRUE(fighter_->isMaxPowerLevel());

    fighter_->levelPowerInfo.clear();
    // The current level is still 2 while the list is empty, so the lookup must check the range and
    // return null, and GetHitData must cope with that null.
    EXPECT_EQ(fighter_->currentPowerData(), nullptr);
    EXPECT_EQ(fighter_->GetHitData(HitDataIndexName::ATK_COMBO_1), nullptr);
}

TEST_F(FighterTest, GetHitDataReturnsTheFirstRecordOfTheIndexOrNull) {
    CharacterInfo level;
    level.hitDataList.resize(3);
    level.hitDataList[0].index = HitDataIndexName::NORMAL_MOVE;
    level.hitDataList[1].index = HitDataIndexName::DASH_ATK;
    level.hitDataList[1].dame = 40;
    // A second record under the same index, with 99 instead of 40, so that returning the last
    // match would be noticed.
    level.hitDataList[2].index = HitDataIndexName::DASH_ATK;
    level.hitDataList[2].dame = 99;
    fighter_->levelPowerInfo = {&level};
    ASSERT_NE(fighter_->GetHitData(HitDataIndexName::DASH_ATK), nullptr);
    EXPECT_EQ(fighter_->GetHitData(HitDataIndexName::DASH_ATK)->dame, 40);
    EXPECT_EQ(fighter_->GetHitData(HitDataIndexName::COUNTER), nullptr);
    // No record in the list has this index, yet it is stored: the setter does not look it up.
    fighter_->SetHitDataIndex(HitDataIndexName::COUNTER_ATK);
    EXPECT_EQ(fighter_->currentHitDataIndex, HitDataIndexName::COUNTER_ATK);
}

TEST_F(FighterTest, FacingFlipsWhenTheOpponentPassesAndEqualXCountsAsLeft) {
    const struct {
        float opponentX;
        // The rows run from left to right on the same fighter, so the facing flips once, between 0
        // and 0.01. An opponent exactly above counts as left.
        bool facingRight;
    } cases[] = {{-3, false}, {-0.01f, false}, {0, false}, {0.01f, true}, {3, true}};
    fighter_->gameObject().SetPosition({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponentX);
        // The opponent is 2 units higher, so the upright check below shows that height does not
        // tilt a grounded fighter.
        opponent_->gameObject().SetPosition({c.opponentX, 2});
        fighter_->UpdateFacingEnemy();
        EXPECT_EQ(fighter_->isFacingRight, c.facingRight);
        EXPECT_EQ(body_->localScale().x, c.facingRight ? 1.0f : -1.0f);
        EXPECT_EQ(body_->rotation(), 0.0f);  // upright on the ground
    }
}

TEST_F(FighterTest, InTheAirTheBodyTiltsItsFrontTowardTheOpponent) {
    fighter_->grounded = false;
    fighter_->gameObject().SetPosition({0, 0});
    opponent_->gameObject().SetPosition({2, 2});
    fighter_->UpdateFacingEnemy();
    // The opponent is 2 across and 2 up, an angle of 45 degrees.
    EXPECT_NEAR(body_->rotation(), 45.0f, 1e-3f);

    opponent_->gameObject().SetPosition({-2, 2});
    fighter_->UpdateFacingEnemy();
    EXPECT_NEAR(body_->rotation(), -45.0f, 1e-3f);  // mirrored: its front still points up-left
    // The fighter stands at the origin, so the spawn position equals the direction. Mirroring
    // turns (1, 0) into (-1, 0), and rotating that by -45 degrees gives (-0.7071, 0.7071), up and
    // to the left.
    const bx::Vec3 front = fighter_->CalculatorSpawnPosition({1, 0});
    EXPECT_NEAR(front.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(front.y, 0.7071f, 1e-3f);

    EXPECT_NEAR(fighter_->GetAtkDirection().x, -0.7071f, 1e-3f);  // in the air: straight at the opponent
    // Brings the body upright although the fighter is still in the air.
    fighter_->StopFacingEnemy();
    EXPECT_EQ(body_->rotation(), 0.0f);
}

TEST_F(FighterTest, ForceFacingTiltsEvenOnTheGroundAndKeepsTheFacingFlag) {
    fighter_->gameObject().SetPosition({0, 0});
    opponent_->gameObject().SetPosition({-1, 1});
    fighter_->isFacingRight = true;
    fighter_->ForceFacingEnemy();
    // The body is now mirrored to the left while the flag still says right, so after this call the
    // two may disagree.
    EXPECT_TRUE(fighter_->isFacingRight);
    EXPECT_EQ(body_->localScale().x, -1.0f);
    EXPECT_NEAR(body_->rotation(), -45.0f, 1e-3f);
}

TEST_F(FighterTest, DirectionsPointAtTheOpponentOrAlongTheFacing) {
    fighter_->gameObject().SetPosition({1, 1});
    opponent_->gameObject().SetPosition({4, 5});
    const bx::Vec3 op = fighter_->GetOpDirection();
    // The offset is (3, 4) with length 5, hence (0.6, 0.8).
    EXPECT_NEAR(op.x, 0.6f, 1e-5f);
    EXPECT_NEAR(op.y, 0.8f, 1e-5f);
    // The opponent stands to the right, so a result of (-1, 0, 0) can only come from the flag and
    // not from the positions.
    fighter_->isFacingRight = false;
    EXPECT_EQ(fighter_->GetAtkDirection(), bx::Vec3(-1, 0, 0));  // grounded: along the facing

    opponent_->gameObject().SetPosition({1, 1});
    // Both fighters share one position, so there is no length to divide by; the result is the zero
    // vector.
    EXPECT_EQ(fighter_->GetOpDirection(), bx::Vec3{});
}

}  // namespace

namespace {

// A number is taken as the finished mask, and a list sets one bit for each layer: [3, 8] gives 8 +
// 256 = 264. Layer 40 does not fit in 32 bits, so the mask stays 0 and the reason is logged.
TEST_F(FighterTest, OpponentMaskReadsABitMaskOrAListOfLayersFromTheTemplate) {
    const struct {
        const char* json;
        uint32_t expected;
        const char* error;
    } cases[] = {
        {R"({"opMask": 256})", 256u, nullptr},
        {R"({"opMask": [3, 8]})", (1u << 3) | (1u << 8), nullptr},
        {R"({"opMask": [40]})", 0u, "layers should be whole numbers from 0 to 31"},
        {R"({"opMask": "enemy"})", 0u, "expected a layer bit mask or a list of layers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Reset for each row; otherwise a rejected template would still show the mask of the row
        // before.
        fighter_->opMask = 0;
        const bx::Json fields = bx::Json::parse(c.json);
        bx::FieldReader reader(fields, "Characters/PLAYER", "PLAYER/PlayerControl");
        fighter_->ReadFields(reader);
        EXPECT_EQ(fighter_->opMask, c.expected);
        if (c.error) {
            // The log is not cleared between rows, which works because the two error texts differ.
            // The template name must appear as well, so the faulty file can be found.
            EXPECT_TRUE(logs().Contains("Characters/PLAYER", c.error));
        }
    }
}

}  // namespace
