// The hit path: the attack box finds the opponent's body, the attacker's side of a hit, and the
// victim's damage, guard, counter and reaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "framework/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/FieldReader.h"
#include "skills/hit/ReloadStateParam.h"
#include "support/WorldFixture.h"

namespace {

// Drives the hit code with two fighters standing 15 apart, from the attack box down to HP, HUD and
// reaction. Some tests switch the box on and step frames, while others call hitOpponent directly
// so that overlap plays no part. The scripted states and the overridden reaction only record what
// the hit code asks for. The fighters hold pointers to the hit records in the fixture, so a test
// edits a record in place before the strike.
struct FakeHud : IFighterHud {
    std::vector<float> hp;
    void SetHp(float value, float) override { hp.push_back(value); }
    void SetKi(float, float) override {}
    void SetAvatar(std::string_view) override {}
};

// Records the reloads it receives: "landed", "blocked", "null".
class ScriptState : public BasicState {
public:
    ScriptState(BaseCharacter* parent, StateID id) : BasicState(parent, id) {}
    std::vector<std::string> reloads;
    // A null param and a param of another type both fail the cast, so "null" means that no attack
    // result was passed. isHitOP is tested first, so a result with both flags set counts as
    // landed.
    void ReloadState(ReloadStateParam* param) override {
        auto* atk = dynamic_cast<AtkReloadParam*>(param);
        if (!atk)
            reloads.push_back("null");
        else
            reloads.push_back(atk->isHitOP ? "landed" : (atk->isHitBlock ? "blocked" : "?"));
    }
};

// Runs the real hit logic with observation points added. hitOpponent still calls the base code,
// but EnterHitReaction does not, so the chosen reaction is recorded and the fighter stays in the
// state the test gave it.
class HitFighter : public BaseCharacter {
public:
    struct Reaction {
        HitDataIndexName index;
        StateID state;
    };
    std::vector<Reaction> reactions;
    int hitsLanded = 0;
    void EnterHitReaction(const HitData& hit, StateID reaction) override {
        reactions.push_back({hit.index, reaction});
    }
    void hitOpponent(bx::Vec3 position) override {
        ++hitsLanded;
        BaseCharacter::hitOpponent(position);
    }
    void SetRoot(bx::GameObject* root) { _trans = root; }
};

// pushForce and stunTime come back in the checks as a knockBack speed of 40 and stun time of 0.5.
// canCounter and canBreakBlock keep HitData's defaults until a test sets them.
HitData Record(HitDataIndexName index, int dame, HitType type = HitType::Normal) {
    HitData hit;
    hit.index = index;
    hit.hitType = type;
    hit.dame = dame;
    hit.pushForce = 40;
    hit.friction = 3;
    hit.moveTime = 0.2f;
    hit.stunTime = 0.5f;
    return hit;
}

class HitTest : public bx::test::WorldFixture {
protected:
    // Build hands the fighter the addresses of info and hud, so a Side must not be moved or copied
    // once it is built.
    struct Side {
        HitFighter* fighter = nullptr;
        bx::GameObject* root = nullptr;
        CharacterInfo info;
        FakeHud hud;
    };

    void SetUp() override {
        WorldFixture::SetUp();
        Build(p1_, "Player_A", 0, GameLayers::PLAYER_BODY);
        Build(p2_, "Player_B", 15, GameLayers::NPC_BODY);
        p1_.fighter->_oppenent = p2_.fighter;
        p2_.fighter->_oppenent = p1_.fighter;
        // The fighter already points at info, so records assigned here, or changed later by a
        // test, are the ones a strike looks up.
        p1_.info.hitDataList = {Record(HitDataIndexName::ATK_COMBO_1, 25),
                                Record(HitDataIndexName::COUNTER, 40)};
        p2_.info.hitDataList = {Record(HitDataIndexName::ATK_COMBO_1, 25),
                                Record(HitDataIndexName::COUNTER, 40)};
        p1_.fighter->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);

        // The player's attack box, as on the fighter template.
        bx::GameObject* box = world().CreateObject("ATK_COLLIDER", p1_.root->FindChild("BODY"));
        box->SetLayer(GameLayers::PLAYER_ATTACK);
        // Relative to BODY: with a width of 12 the box covers x 2 to 14. Player_B's 9-wide body at
        // 15 starts at 10.5, so the two overlap by 3.5 without anyone moving.
        box->SetLocalPosition({8, 2, 0});
        box->AddComponent<bx::BoxCollider>()->SetSize({12, 14});
        box_ = box->AddComponent<CheckAtkCollider>();
        box_->opMask = GameLayers::PLAYER_OP_MASK;
        // The box already overlaps Player_B, so it goes off before the Step; a live box could land
        // a hit during setup.
        box_->DeactivateAttackBox();
        Step();
    }

    void Build(Side& side, const char* name, float x, int bodyLayer) {
        side.root = world().CreateObject(name);
        side.root->SetPosition({x, 0, 0});
        bx::GameObject* body = world().CreateObject("BODY", side.root);
        body->SetLayer(bodyLayer);
        body->AddComponent<bx::BoxCollider>()->SetSize({9, 28});
        side.fighter = side.root->AddComponent<HitFighter>();
        side.fighter->SetRoot(side.root);
        side.fighter->bodyTrans = body;
        side.fighter->hub = &side.hud;
        side.fighter->levelPowerInfo = {&side.info};
        side.fighter->maxHP = 1000;
        side.fighter->SetHP(1000);
        // Drops the HUD calls made during setup, so a test sees only the HP values it caused.
        side.hud.hp.clear();
    }

    // Puts a fighter in a state that records its reloads.
    ScriptState* Enter(Side& side, StateID id) {
        // states_ keeps the states alive until the test ends. A growing vector moves the
        // unique_ptrs, not the states, so pointers returned earlier stay valid.
        states_.push_back(std::make_unique<ScriptState>(side.fighter, id));
        side.fighter->currentState = states_.back().get();
        return states_.back().get();
    }

    Side p1_, p2_;
    CheckAtkCollider* box_ = nullptr;
    std::vector<std::unique_ptr<ScriptState>> states_;
};

// Overlap alone must not repeat damage. The hit marks the box checked and turns its object off, so
// 60 frames cost the same 25 HP as one.
TEST_F(HitTest, OneActivationLandsOneHitHoweverLongTheBoxesOverlap) {
    for (int frames : {1, 2, 10, 60}) {
        SCOPED_TRACE(frames);
        p1_.fighter->hitsLanded = 0;
        p2_.fighter->SetHP(1000);
        box_->ActivateAttackBox();
        Step(frames);
        EXPECT_EQ(p1_.fighter->hitsLanded, 1);
        EXPECT_EQ(p2_.fighter->HP(), 975);
        EXPECT_TRUE(box_->isChecked);
        EXPECT_FALSE(box_->gameObject().activeSelf());
    }
}

// Activating again re-arms a spent box: two hits take 2 x 25, from 1000 to 950. A box that finds
// nothing stays active and unchecked.
TEST_F(HitTest, ASecondActivationHitsAgainAndAMissLeavesTheBoxOn) {
    box_->ActivateAttackBox();
    Step(3);
    box_->ActivateAttackBox();
    Step(3);
    EXPECT_EQ(p1_.fighter->hitsLanded, 2);
    EXPECT_EQ(p2_.fighter->HP(), 950);

    p2_.root->SetPosition({100, 0, 0});  // out of reach
    box_->ActivateAttackBox();
    Step(5);
    EXPECT_EQ(p1_.fighter->hitsLanded, 2);
    EXPECT_FALSE(box_->isChecked);
    EXPECT_TRUE(box_->gameObject().activeSelf());
}

TEST_F(HitTest, TheBoxNeverStrikesItsOwnBody) {
    // Only the attacker's own body lies under the box; its layer is not on the box's mask.
    p2_.root->SetPosition({100, 0, 0});
    // Centred on the body, the box covers x -6 to 6, the full width of its owner, so a missing
    // layer filter would show up as a hit.
    p1_.root->FindChild("BODY")->FindChild("ATK_COLLIDER")->SetLocalPosition({0, 0, 0});
    box_->ActivateAttackBox();
    Step(10);
    EXPECT_EQ(p1_.fighter->hitsLanded, 0);
    EXPECT_EQ(p1_.fighter->HP(), 1000);

    // The same box with an empty mask (the template default) tests nothing.
    p2_.root->SetPosition({15, 0, 0});
    box_->opMask = 0;
    box_->ActivateAttackBox();
    Step(10);
    EXPECT_EQ(p1_.fighter->hitsLanded, 0);
}

TEST_F(HitTest, TheBoxTestsItsOwnRotatedArea) {
    // A long thin blade reaching the opponent only while it points at it.
    bx::GameObject* box = &box_->gameObject();
    box_->collider->SetSize({24, 4});
    p2_.root->SetPosition({22, 0, 0});
    struct Case {
        float degrees;
        int hits;
    };
    // The opponent's body starts at x 17.5. At 0 degrees the blade, 24 long and centred at 8,
    // reaches 20 and hits. At 90 only its 4-wide side lies along x, so it ends at 10. At -60 it
    // ends near 15.7 (8 + 12 x 0.5 + 2 x 0.87). A test that ignored the rotation would hit in all
    // three cases.
    for (Case c : {Case{0, 1}, Case{90, 0}, Case{-60, 0}}) {
        SCOPED_TRACE(c.degrees);
        p1_.fighter->hitsLanded = 0;
        box->SetLocalRotation(c.degrees);
        box->SetLocalPosition({8, 2, 0});
        box_->ActivateAttackBox();
        Step(3);
        EXPECT_EQ(p1_.fighter->hitsLanded, c.hits);
    }
}

// A list holds layer numbers, while a plain number is the mask itself: [9] gives 512, and 768 is
// 512 + 256, bits 9 and 8. A layer above 31 or a value of the wrong kind leaves the mask at 0 and
// logs the reason.
TEST_F(HitTest, TheBoxMaskIsReadAsLayersOrBitsAndABadOneIsNamed) {
    struct Case {
        const char* json;
        uint32_t mask;
        const char* error;
    };
    const Case cases[] = {
        {R"({"opMask": [9]})", GameLayers::Bit(9), nullptr},
        {R"({"opMask": 768})", 768u, nullptr},
        {R"({"opMask": [40]})", 0, "layers should be whole numbers from 0 to 31"},
        {R"({"opMask": "enemy"})", 0, "expected a layer bit mask or a list of layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CheckAtkCollider box;
        const bx::Json json = bx::Json::parse(c.json);
        bx::FieldReader fields(json, "Characters/PLAYER", "ATK_COLLIDER/CheckAtkCollider");
        box.ReadFields(fields);
        EXPECT_EQ(box.opMask, c.mask);
        if (c.error) {
            EXPECT_TRUE(logs().Contains(c.error));
        }
    }
}

TEST_F(HitTest, ALandedComboHitDamagesThroughTheHpSetterAndStartsTheReaction) {
    struct Case {
        HitType type;
        StateID reaction;
    };
    for (Case c :
         {Case{HitType::Normal, StateID::HitNormalStateID}, Case{HitType::Hard, StateID::HitHardStateID},
          Case{HitType::Broken, StateID::HitNormalStateID}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        p1_.info.hitDataList[0].hitType = c.type;
        p2_.fighter->SetHP(1000);
        // Cleared after SetHP, which also reports to the HUD; the strike's own 975 must be the
        // only value left.
        p2_.hud.hp.clear();
        p2_.fighter->reactions.clear();
        ScriptState* combo = Enter(p1_, StateID::AtkComboStateID);

        p1_.fighter->hitOpponent({10, 0, 0});

        EXPECT_EQ(combo->reloads, std::vector<std::string>{"landed"});
        EXPECT_EQ(p2_.fighter->HP(), 975);
        EXPECT_EQ(p2_.hud.hp, std::vector<float>{975});
        ASSERT_EQ(p2_.fighter->reactions.size(), 1u);
        EXPECT_EQ(p2_.fighter->reactions[0].state, c.reaction);
        // Pushed away from the attacker at the record's speed.
        EXPECT_FLOAT_EQ(p2_.fighter->knockBack.direction.x, 1);
        EXPECT_FLOAT_EQ(p2_.fighter->knockBack.direction.y, 0);
        EXPECT_FLOAT_EQ(p2_.fighter->knockBack.speed, 40);
        EXPECT_FLOAT_EQ(p2_.fighter->knockBack.stunTime, 0.5f);
    }
}

// Two separate decisions are checked. canBreakBlock settles what the attacker is told: landed if
// true, blocked if false. The hit type settles what the guard suffers: only Broken costs 25 HP,
// pushes and starts a reaction. The two can disagree: Hard with canBreakBlock is reported as
// landed, yet the guard stays at 1000.
TEST_F(HitTest, AGuardTakesNormalAndHardHitsWithoutDamageOnlyABrokenHitGetsThrough) {
    struct Case {
        const char* name;
        HitType type;
        bool canBreakBlock;
        const char* attackerEvent;  // what the attacking combo step is told
        int hp;                     // the guard's HP after the hit
        float push;                 // knock-back speed given to the guard
        const char* guardReload;    // the guard state's reload ("" for none)
    };
    const Case cases[] = {
        {"normal hit is blocked", HitType::Normal, false, "blocked", 1000, 0, "null"},
        {"hard hit is blocked", HitType::Hard, false, "blocked", 1000, 0, "null"},
        {"a block-breaking normal hit lands for the attacker, no damage", HitType::Normal, true, "landed",
         1000, 0, "null"},
        {"a block-breaking hard hit: no damage either", HitType::Hard, true, "landed", 1000, 0, "null"},
        {"a broken hit damages the guard", HitType::Broken, true, "landed", 975, 40, ""},
        {"a broken hit the attacker sees as blocked still damages", HitType::Broken, false, "blocked", 975,
         40, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p1_.info.hitDataList[0].hitType = c.type;
        p1_.info.hitDataList[0].canBreakBlock = c.canBreakBlock;
        p2_.fighter->SetHP(1000);
        // Without this reset, a push left by an earlier case could be read as the result of this
        // one.
        p2_.fighter->knockBack = {};
        p2_.fighter->reactions.clear();
        ScriptState* combo = Enter(p1_, StateID::AtkComboStateID);
        ScriptState* guard = Enter(p2_, StateID::BlockStateID);

        p1_.fighter->hitOpponent({10, 0, 0});

        EXPECT_EQ(combo->reloads, std::vector<std::string>{c.attackerEvent});
        EXPECT_EQ(p2_.fighter->HP(), c.hp);
        EXPECT_FLOAT_EQ(p2_.fighter->knockBack.speed, c.push);
        EXPECT_EQ(guard->reloads, std::string(c.guardReload).empty()
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{c.guardReload});
        EXPECT_EQ(p2_.fighter->reactions.size(), c.hp < 1000 ? 1u : 0u);
    }
}

// A counter needs canCounter on the record, canCounterAtk on the defender and the defender in
// CounterStateID. The attacker then takes the defender's 40, from 1000 to 960.
TEST_F(HitTest, ACounteringFighterStrikesBackInsteadOfTakingTheHit) {
    p1_.info.hitDataList[0].canCounter = true;
    ScriptState* combo = Enter(p1_, StateID::AtkComboStateID);
    ScriptState* counter = Enter(p2_, StateID::CounterStateID);
    p2_.fighter->canCounterAtk = true;

    p1_.fighter->hitOpponent({10, 0, 0});

    EXPECT_EQ(p2_.fighter->HP(), 1000);
    EXPECT_TRUE(p2_.fighter->reactions.empty());
    EXPECT_EQ(counter->reloads, std::vector<std::string>{"null"});
    EXPECT_TRUE(combo->reloads.empty());  // a countered attack is not reported as landed
    EXPECT_EQ(p1_.fighter->HP(), 960);    // the defender's COUNTER record
    ASSERT_EQ(p1_.fighter->reactions.size(), 1u);
    EXPECT_EQ(p1_.fighter->reactions[0].index, HitDataIndexName::COUNTER);
}

// Each case breaks one of the three conditions and keeps the other two, so the strike becomes an
// ordinary hit: 975 for the defender and no damage to the attacker.
TEST_F(HitTest, ACounterNeedsACounterableHitTheFlagAndTheState) {
    struct Case {
        const char* name;
        bool canCounter, canCounterAtk;
        StateID state;
    };
    const Case cases[] = {
        {"hit cannot be countered", false, true, StateID::CounterStateID},
        {"counter window closed", true, false, StateID::CounterStateID},
        {"not in the counter state", true, true, StateID::IdleStateID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p1_.info.hitDataList[0].canCounter = c.canCounter;
        p2_.fighter->SetHP(1000);
        p1_.fighter->SetHP(1000);
        Enter(p1_, StateID::AtkComboStateID);
        Enter(p2_, c.state);
        p2_.fighter->canCounterAtk = c.canCounterAtk;

        p1_.fighter->hitOpponent({10, 0, 0});

        EXPECT_EQ(p2_.fighter->HP(), 975);
        EXPECT_EQ(p1_.fighter->HP(), 1000);
    }
}

// Player_B counters the opening strike and Player_A drops to 960. Player_A meets the counter
// conditions too but must not answer, or the strikes would call each other without end. Player_B
// staying at 1000 shows that the chain stops.
TEST_F(HitTest, TwoCounteringFightersTradeOneStrikeBackNotForever) {
    // Even when the COUNTER records are counterable themselves.
    for (Side* s : {&p1_, &p2_}) {
        for (HitData& h : s->info.hitDataList) h.canCounter = true;
        Enter(*s, StateID::CounterStateID);
        s->fighter->canCounterAtk = true;
    }
    p1_.fighter->hitOpponent({10, 0, 0});
    EXPECT_EQ(p2_.fighter->HP(), 1000);
    EXPECT_EQ(p1_.fighter->HP(), 960);
}

// The attacking opponent is passed over completely: it loses no HP, and the super move's state
// gets no reload to tell it of a hit.
TEST_F(HitTest, ASuperMoveDoesNotHitAnAttackingOpponent) {
    ScriptState* super = Enter(p1_, StateID::SuperMoveStateID);
    Enter(p2_, StateID::AtkComboStateID);
    p1_.fighter->hitOpponent({10, 0, 0});
    EXPECT_EQ(p2_.fighter->HP(), 1000);
    EXPECT_TRUE(super->reloads.empty());
}

TEST_F(HitTest, TheSuperMovesDashStrikeTellsItsStateWhenItConnects) {
    // The record must be in the list before the strike, because hitOpponent finds it by the index
    // set on the next line.
    p1_.info.hitDataList.push_back(Record(HitDataIndexName::SUPER_ATK_PUSH, 30));
    p1_.fighter->SetHitDataIndex(HitDataIndexName::SUPER_ATK_PUSH);
    ScriptState* super = Enter(p1_, StateID::SuperMoveStateID);
    p1_.fighter->hitOpponent({10, 0, 0});
    // This reload carries no attack result, unlike the "landed" that a combo step receives.
    EXPECT_EQ(super->reloads, std::vector<std::string>{"null"});
    EXPECT_EQ(p2_.fighter->HP(), 970);
}

TEST_F(HitTest, ADeadFighterIgnoresHitsAndAFatalHitStartsNoReaction) {
    p1_.info.hitDataList[0].dame = 1000;
    p1_.fighter->hitOpponent({10, 0, 0});
    EXPECT_TRUE(p2_.fighter->isDead());
    EXPECT_TRUE(p2_.fighter->reactions.empty());

    // A projectile calls OnGetHit directly, past the disabled body collider.
    p2_.hud.hp.clear();
    // Another 1000 damage must leave HP at 0, not below, and the HUD must get no call, not even a
    // repeated 0.
    p2_.fighter->OnGetHit(p1_.info.hitDataList[0], {});
    EXPECT_EQ(p2_.fighter->HP(), 0);
    EXPECT_TRUE(p2_.hud.hp.empty());
    EXPECT_TRUE(p2_.fighter->reactions.empty());

    // And the box finds nothing on it any more.
    p1_.fighter->hitsLanded = 0;
    box_->ActivateAttackBox();
    Step(5);
    EXPECT_EQ(p1_.fighter->hitsLanded, 0);
}

// The list holds ATK_COMBO_1 and COUNTER only, so the lookup fails. The strike ends there, with
// the index named in the log.
TEST_F(HitTest, AMissingHitRecordIsLoggedAndDropped) {
    p1_.fighter->SetHitDataIndex(HitDataIndexName::DASH_ATK);
    p1_.fighter->hitOpponent({10, 0, 0});
    EXPECT_EQ(p2_.fighter->HP(), 1000);
    EXPECT_TRUE(logs().Contains("DASH_ATK"));
}

}  // namespace
