// The training ground: the dummy's modes and masks, the training rules, the battle events and the
// overlay's text, toggle and look.
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='TrainingGolden.*'
// rewrites tests/golden/fighter/training_overlay.png (look at it before committing it).
#include <SDL.h>

#include <string>

#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"
#include "framework/GameLayers.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/TrainingBattleEvents.h"
#include "match/TrainingOverlay.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "skills/hit/HitData.h"
#include "support/AllocationCounter.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

using Line = TrainingOverlay::Line;
using Outcome = BaseCharacter::TakenHit::Outcome;

const std::string kDummyScript = std::string(BRAWLIX_TEST_DATA) + "/match/data/dummy_walk_then_guard.json";

SandboxSettings Training(DummyMode dummy, std::string script = {},
                         SandboxRules rules = SandboxRules::Training) {
    SandboxSettings s = Choice("DARO", 1, "ZANTO");
    s.dummy = dummy;
    s.dummyScript = std::move(script);
    s.rules = rules;
    s.overlay = true;
    return s;
}

class TrainingGroundTest : public MatchFixture {
protected:
    PlayerControl& player() { return *sandbox.player; }
    PlayerControl& dummy() { return *sandbox.opponent; }  // the second fighter
    std::string Text(TrainingOverlay::Side side, Line line) {
        return std::string(sandbox.overlay->text(side, line));
    }
    // The player lands its first combo record on the dummy, as its attack box would.
    const HitData& StrikeDummy() {
        player().SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
        const HitData* hit = player().GetHitData(HitDataIndexName::ATK_COMBO_1);
        EXPECT_NE(hit, nullptr);
        player().hitOpponent(dummy().gameObject().position());
        return *hit;
    }
    FighterSandbox sandbox;
};

TEST_F(TrainingGroundTest, AGuardingDummyHoldsItsGuardAndANormalHitDealsNoDamage) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Guard)));
    Step(10);
    ASSERT_EQ(dummy().stateID(), StateID::BlockStateID);
    const int32_t hp = dummy().HP();
    ASSERT_FALSE(player().GetHitData(HitDataIndexName::ATK_COMBO_1)->canBreakBlock);
    StrikeDummy();
    Step(30);
    EXPECT_EQ(dummy().HP(), hp);
    EXPECT_EQ(dummy().lastHitTaken.outcome, Outcome::Guarded);
    EXPECT_EQ(dummy().stateID(), StateID::BlockStateID);  // still guarding

    // Struck from behind, the guard turns to the attacker.
    ASSERT_LT(dummy().bodyTrans->localScale().x, 0);  // facing the player on its left
    player().gameObject().SetPosition(dummy().gameObject().position() + bx::Vec3{20, 0, 0});
    StrikeDummy();
    EXPECT_GT(dummy().bodyTrans->localScale().x, 0);
    EXPECT_EQ(dummy().HP(), hp);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(TrainingGroundTest, AStandingDummyStaysIdleWhereItWasPut) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand)));
    const bx::Vec3 at = dummy().gameObject().position();
    Step(60);
    EXPECT_EQ(dummy().stateID(), StateID::IdleStateID);
    EXPECT_EQ(dummy().gameObject().position().x, at.x);
}

TEST_F(TrainingGroundTest, AScriptedDummyPlaysItsOwnFileWhileThePlayerKeepsLiveControls) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand, kDummyScript)));  // the file implies script
    EXPECT_NE(dummy().inputCtr.source(), player().inputCtr.source());
    const bx::Vec3 dummyStart = dummy().gameObject().position();
    const bx::Vec3 playerStart = player().gameObject().position();
    Step(25);  // walked right for 20 frames
    EXPECT_GT(dummy().gameObject().position().x, dummyStart.x);
    EXPECT_EQ(player().gameObject().position().x, playerStart.x);
    Step(15);  // BLOCK pressed on frame 30
    EXPECT_EQ(dummy().stateID(), StateID::BlockStateID);
    EXPECT_TRUE(sandbox.controls->dummyScript.finished());
    EXPECT_EQ(Text(TrainingOverlay::kDummy, Line::Title).rfind("DUMMY · script", 0), 0u);
}

TEST_F(TrainingGroundTest, AScriptModeWithoutAUsableFileIsRefusedNamingTheOption) {
    const Refused cases[] = {
        {Training(DummyMode::Script), "--dummy script needs --dummy-script FILE"},
        {Training(DummyMode::Script, "/nonexistent/dummy.json"),
         "/nonexistent/dummy.json: --dummy-script: the control script could not be opened"},
        {Training(DummyMode::Script, std::string(BRAWLIX_TEST_DATA) + "/golden/fighter/sandbox.png"),
         "--dummy-script: not a control script"},
    };
    ExpectRefused(cases);
}

TEST_F(TrainingGroundTest, TheDummyStrikesAtThePlayersBodyAndItsOwnAttackBoxLandsOnThePlayer) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand)));
    bx::GameObject* box = dummy().gameObject().FindChild("BODY/ATK_COLLIDER");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dummy().opMask, GameLayers::NPC_OP_MASK);
    EXPECT_EQ(box->GetComponent<CheckAtkCollider>()->opMask, GameLayers::NPC_OP_MASK);
    EXPECT_EQ(dummy().GetComponent<FighterMoveController2D>()->EnemyMask, GameLayers::NPC_OP_MASK);
    EXPECT_EQ(player().opMask, GameLayers::PLAYER_OP_MASK);

    // Side by side, the dummy's box switched on reaches the player's body once.
    dummy().gameObject().SetPosition(player().gameObject().position() + bx::Vec3{14, 0, 0});
    dummy().UpdateFacingEnemy();
    Step();
    dummy().SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    box->GetComponent<CheckAtkCollider>()->ActivateAttackBox();
    Step(3);
    EXPECT_EQ(player().lastHitTaken.count, 1);
    EXPECT_EQ(player().lastHitTaken.index, HitDataIndexName::ATK_COMBO_1);
    EXPECT_EQ(dummy().lastHitTaken.count, 0);  // the box does not find its own fighter
}

TEST_F(TrainingGroundTest, TrainingRulesRefillHpBelowAFifthAndArcadeRulesLetAFighterDie) {
    struct Case {
        SandboxRules rules;
        bool dies;
    };
    for (const Case c : {Case{SandboxRules::Training, false}, Case{SandboxRules::Arcade, true}}) {
        bx::World fresh;
        FighterSandbox attempt;
        SandboxSettings settings = Training(DummyMode::Stand, {}, c.rules);
        ASSERT_TRUE(attempt.Build(fresh, settings));
        for (PlayerControl* f : {attempt.player, attempt.opponent}) {
            f->OnGetDame(f->maxHP - f->maxHP / 10);  // down to a tenth
            if (c.dies) {
                EXPECT_EQ(f->HP(), f->maxHP / 10);
                f->OnGetDame(f->maxHP);
                EXPECT_TRUE(f->isDead());
            } else {
                EXPECT_EQ(f->HP(), f->maxHP);
                f->OnGetDame(f->maxHP);
                EXPECT_FALSE(f->isDead());
            }
        }
    }
    world().MakeCurrent();
}

TEST_F(TrainingGroundTest, ThePanelsShowStateHpKiPowerLevelAndTheLastHitWithAFlash) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand)));
    Step(5);
    const auto p = TrainingOverlay::kPlayer, d = TrainingOverlay::kDummy;
    EXPECT_EQ(Text(p, Line::Title), "P1   Daro   power level 1/3");
    EXPECT_EQ(Text(d, Line::Title), "DUMMY · stand   Zanto   power level 1/2");
    EXPECT_EQ(Text(d, Line::State), "state  IdleStateID");
    char stats[64];
    std::snprintf(stats, sizeof stats, "HP %d/%d     KI %.0f/%.0f", dummy().HP(), dummy().maxHP,
                  double(dummy().KI()), double(dummy().maxKI));
    EXPECT_EQ(Text(d, Line::Stats), stats);
    EXPECT_EQ(Text(d, Line::LastHit), "last hit  none yet");
    EXPECT_EQ(sandbox.overlay->hitFlash(d), 0);

    const int32_t hp = dummy().HP();
    const HitData& hit = StrikeDummy();
    Step();
    const int32_t taken = hp - dummy().HP();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(Text(d, Line::LastHit), "last hit  ATK_COMBO_1  " + std::to_string(taken) + " dmg  " +
                                          std::string(kHitTypeNames[size_t(hit.hitType)]) + "  Damaged");
    EXPECT_GT(sandbox.overlay->hitFlash(d), 0.9f);
    EXPECT_EQ(Text(p, Line::LastHit), "last hit  none yet");
    StepSeconds(TrainingOverlay::kHitFlashTime + 0.1f);
    EXPECT_EQ(sandbox.overlay->hitFlash(d), 0);
}

TEST_F(TrainingGroundTest, TheGuardedHitIsShownAsGuardedWithNoDamage) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Guard)));
    Step(10);
    StrikeDummy();
    Step();
    const std::string line = Text(TrainingOverlay::kDummy, Line::LastHit);
    EXPECT_EQ(line.rfind("last hit  ATK_COMBO_1  0 dmg", 0), 0u) << line;
    EXPECT_NE(line.find("Guarded"), std::string::npos) << line;
    EXPECT_EQ(Text(TrainingOverlay::kDummy, Line::State), "state  BlockStateID");
}

TEST_F(TrainingGroundTest, F1TogglesTheOverlayWhichStartsHiddenInAWindow) {
    SandboxSettings settings = Training(DummyMode::Stand);
    settings.overlay = false;
    ASSERT_TRUE(sandbox.Build(world(), settings));
    Step();
    EXPECT_FALSE(sandbox.overlay->visible);
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_F1, true);
    Step(5);  // held: one toggle only
    EXPECT_TRUE(sandbox.overlay->visible);
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_F1, false);
    Step();
    EXPECT_TRUE(sandbox.overlay->visible);
    EXPECT_EQ(Text(TrainingOverlay::kPlayer, Line::State), "state  IdleStateID");  // built on showing
    TapKey(SDL_SCANCODE_F1);
    EXPECT_FALSE(sandbox.overlay->visible);
    EXPECT_NE(sandbox.overlay->legendText().find("training rules"), std::string::npos);
    EXPECT_NE(sandbox.overlay->legendText().find("F1 overlay"), std::string::npos);
    EXPECT_NE(sandbox.overlay->legendText().find("J attack"), std::string::npos);
}

TEST_F(TrainingGroundTest, ReportedHitsCountTheAttackersComboUntilItLapses) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand)));
    Step();
    TrainingBattleEvents& events = *sandbox.events;
    EXPECT_EQ(world().FindComponent<IBattleHud>(), &events);
    EXPECT_EQ(world().FindComponent<IMatchEvents>(), &events);
    // Both fighters are player fighters and report their own hits as the player's: the combo
    // goes to the side whose fighter did not take the hit.
    auto hitAndReport = [&](PlayerControl& victim) {
        victim.lastHitTaken.count += 1;
        victim.lastHitTaken.outcome = Outcome::Damaged;
        events.OnP1GetHit();
    };
    hitAndReport(dummy());
    hitAndReport(dummy());
    Step();
    EXPECT_EQ(events.combo(TrainingBattleEvents::kPlayer), 2);
    EXPECT_EQ(events.combo(TrainingBattleEvents::kDummy), 0);
    EXPECT_EQ(Text(TrainingOverlay::kPlayer, Line::Combo), "combo 2");
    EXPECT_EQ(Text(TrainingOverlay::kDummy, Line::Combo), "");
    hitAndReport(player());
    EXPECT_EQ(events.combo(TrainingBattleEvents::kDummy), 1);

    StepSeconds(TrainingBattleEvents::kComboTime + 0.1f);
    EXPECT_EQ(events.combo(TrainingBattleEvents::kPlayer), 0);
    EXPECT_EQ(events.bestCombo(TrainingBattleEvents::kPlayer), 2);
    EXPECT_EQ(Text(TrainingOverlay::kPlayer, Line::Combo), "");
}

TEST_F(TrainingGroundTest, TheEndOfAFightUnderArcadeRulesNamesTheFighterThatFell) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Stand, {}, SandboxRules::Arcade)));
    Step();
    dummy().OnGetDame(dummy().maxHP);
    ASSERT_TRUE(dummy().isDead());
    // The dummy is a player fighter too: its death is reported as the player's loss.
    sandbox.events->BattleEnd(false);
    EXPECT_TRUE(logs().Contains("battle end, the dummy lost"));
    sandbox.events->RecordResult(true, 420);
    EXPECT_TRUE(logs().Contains("result win with 420 HP left"));
}

using TrainingGolden = SandboxGolden;

// The player's combo, driven through the scripted controls as a player pressing attack would,
// meets the guarding dummy at close range: bodies, the attack box that struck, the guard spark,
// the player's combo state and the guarded hit on the panels, and the legend.
TEST_F(TrainingGolden, TheOverlayDuringAGuardedStrikeMatchesItsReference) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Guard)));
    PlayerControl& player = *sandbox.player;
    PlayerControl& dummy = *sandbox.opponent;
    Step(12);
    ASSERT_EQ(dummy.stateID(), StateID::BlockStateID);
    // Apart: the first step's lunge closes the gap, so the fighters meet side by side.
    player.gameObject().SetPosition(dummy.gameObject().position() - bx::Vec3{48, 0, 0});
    player.UpdateFacingEnemy();
    sandbox.controls->script.Tap(0, bx::InputButton::ATK);
    sandbox.controls->UseScript();
    int frames = 0;
    while (dummy.lastHitTaken.count == 0 && frames < 60) {
        Step();
        ++frames;
    }
    ASSERT_EQ(dummy.lastHitTaken.count, 1) << "the strike never reached the dummy";
    Step(5);  // the guard spark thrown wide of the attack box
    EXPECT_EQ(player.stateID(), StateID::AtkComboStateID);
    EXPECT_EQ(dummy.lastHitTaken.outcome, Outcome::Guarded);
    bx::test::ExpectMatchesGolden(surface(), "fighter", "training_overlay", {16, 0.01});
}

// Vertices of the frame's draw list in exactly this colour.
size_t VerticesIn(const bx::DrawList& list, bx::Color color) {
    size_t n = 0;
    for (const bx::Vertex& v : list.vertices()) n += v.color == color ? 1 : 0;
    return n;
}

TEST_F(TrainingGolden, EveryLiveColliderIsOutlinedInItsColourAndHiddenWithTheOverlay) {
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Guard)));
    Step(12);
    // A shot's collider on the projectile layer, and the dummy's attack box switched on away
    // from the player (so it stays on).
    bx::GameObject* shot = world().CreateObject("Shot");
    shot->SetLayer(GameLayers::SKILL);
    shot->SetPosition({0, 60, 0});
    shot->AddComponent<bx::BoxCollider>()->SetSize({6, 6});
    bx::GameObject* box = sandbox.opponent->gameObject().FindChild("BODY/ATK_COLLIDER");
    ASSERT_NE(box, nullptr);
    box->GetComponent<CheckAtkCollider>()->ActivateAttackBox();
    TrainingOverlay& overlay = *sandbox.overlay;
    bx::DrawList list;
    overlay.Draw(list);
    EXPECT_GT(VerticesIn(list, TrainingOverlay::kPlayerBodyColor), 0u);
    EXPECT_GT(VerticesIn(list, TrainingOverlay::kDummyBodyColor), 0u);
    EXPECT_GT(VerticesIn(list, TrainingOverlay::kDummyAttackColor), 0u);
    EXPECT_GT(VerticesIn(list, TrainingOverlay::kProjectileColor), 0u);
    EXPECT_EQ(VerticesIn(list, TrainingOverlay::kPlayerAttackColor), 4u);  // only its legend swatch

    overlay.visible = false;
    list.Clear();
    overlay.Draw(list);
    EXPECT_TRUE(list.vertices().empty());
}

TEST_F(TrainingGolden, ASteadyOverlayFrameAllocatesNothing) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    ASSERT_TRUE(sandbox.Build(world(), Training(DummyMode::Guard)));
    Step(20);  // guarding: nothing on the panels changes any more
    TrainingOverlay& overlay = *sandbox.overlay;
    bx::DrawList list;
    for (int i = 0; i < 2; ++i) {
        overlay.Toggle();
        overlay.Toggle();  // shown again: the panels rebuilt
        list.Clear();
        overlay.Draw(list);
    }
    const long before = bx::test::ThreadAllocations();
    for (int i = 0; i < 10; ++i) {
        overlay.Toggle();
        overlay.Toggle();
        list.Clear();
        overlay.Draw(list);
    }
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
    EXPECT_GT(list.commands().size(), 10u);
}

}  // namespace
}  // namespace match_test
