// The computer's fighter: its HP scaled by the saved difficulty and the tutorial, the damage it
// takes under the player's power booster, its death (the player's win, or the next survival
// enemy), and the locked result once one fighter fell.
#include <algorithm>
#include <cmath>

#include "fighter/IBattleEvents.h"
#include "opponent/OpponentFixture.h"

namespace opponent_test {
namespace {

// One object serves as both the match listener and the HUD of both fighters, so a result reported
// twice, or by both sides, shows in the counts.
struct Events : IMatchEvents, IBattleHud {
    int battleEnds = 0, wins = 0, losses = 0, endFights = 0, newEnemies = 0;
    // isWin is told from the player's side: the computer's death counts under wins, the player's
    // under losses.
    void BattleEnd(bool isWin) override { ++battleEnds, isWin ? ++wins : ++losses; }
    void ActEndFight(bool) override { ++endFights; }
    void ActShowNewEnemy() override { ++newEnemies; }
};

struct HpCase {
    int32_t maxHP;
    GameDifficult saved;
    bool tutorial;
    int32_t expected;
};

class OpponentHp : public OpponentTest, public ::testing::WithParamInterface<HpCase> {};

// ScaledMaxHP is called directly on a level written by the test, so the HP the fighter got in
// Build plays no part.
TEST_P(OpponentHp, HellRaisesThenTheTutorialQuartersEachTruncated) {
    const HpCase& c = GetParam();
    Build();
    TestRules rules;
    rules.saved = c.saved;
    rules.tutorial = c.tutorial;
    npc->rules = &rules;
    // A copy, so that changing maxHP leaves the fighter's own record as it was.
    CharacterInfo level = *npc->currentPowerData();
    level.maxHP = c.maxHP;
    EXPECT_EQ(npc->ScaledMaxHP(level), c.expected);
}

// HELL makes 1001 into 1201.2, kept as 1201. The tutorial alone makes it 250.25, kept as 250. Both
// together go 1001 to 1201, then 300.25, kept as 300. EASY and MEDIUM leave the number alone.
INSTANTIATE_TEST_SUITE_P(Scaling, OpponentHp,
                         ::testing::Values(HpCase{1000, GameDifficult::MEDIUM, false, 1000},
                                           HpCase{1000, GameDifficult::EASY, false, 1000},
                                           HpCase{1001, GameDifficult::HELL, false, 1201},
                                           HpCase{1001, GameDifficult::MEDIUM, true, 250},
                                           HpCase{1001, GameDifficult::HELL, true, 300}));

TEST_F(OpponentTest, TheSetUpGivesHalfKiAndTheScaledHpAndAPowerUpKeepsTheDamage) {
    Build(GameDifficult::HELL);
    // Refers to the record of the first level, which is still needed after the power-up, when
    // currentPowerData gives the next one.
    const CharacterInfo& base = *npc->currentPowerData();
    EXPECT_EQ(npc->maxHP, int32_t(float(base.maxHP) * 1.2f));
    EXPECT_EQ(npc->HP(), npc->maxHP);
    EXPECT_FLOAT_EQ(npc->KI(), base.maxKI * 0.5f);
    EXPECT_EQ(npc->gameObject().name(), "NPC_" + base.fighterName);
    ASSERT_GE(npc->levelPowerInfo.size(), 2u);
    npc->SetHP(npc->HP() - 100);
    npc->PowerUpLevel();
    const CharacterInfo& next = *npc->currentPowerData();
    EXPECT_EQ(npc->maxHP, int32_t(float(next.maxHP) * 1.2f));
    // The raw max HP of the level left is taken back out, never past the new max.
    const int32_t kept = npc->maxHP + int32_t(float(base.maxHP) * 1.2f) - 100 - base.maxHP;
    // With a raw max of 400 the scaled max is 480 and HP 380, so the power-up leaves the new max
    // less 20. With a raw max of 1000 HP is 1100, the sum comes to 100 above the new max, and the
    // cap decides.
    EXPECT_EQ(npc->HP(), std::min(npc->maxHP, kept));
}

TEST_F(OpponentTest, APowerUpAtFullHpOnHellLeavesHpAtTheNewMaxNotAbove) {
    Build(GameDifficult::HELL);
    ASSERT_GE(npc->levelPowerInfo.size(), 2u);
    // On HELL full HP exceeds the level's raw max by a fifth. A raw 1000 means 1200 HP, and taking
    // only 1000 back out would end 200 above the new max without the cap.
    npc->PowerUpLevel();
    EXPECT_EQ(npc->HP(), npc->maxHP);
    // Below the max on purpose: at full HP the cap would hide a wrongly added amount.
    npc->SetHP(npc->maxHP - 300);
    const int32_t before = npc->HP();
    npc->PowerUpLevel();  // already at the last level: nothing changes
    EXPECT_EQ(npc->HP(), before);
}

struct DamageCase {
    bool booster;
    int32_t dame, taken;
};

class BoosterDamage : public OpponentTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BoosterDamage, ThePowerBoosterRaisesTheDamageByThirtyPercentRounded) {
    const DamageCase& c = GetParam();
    Build();
    TestRules rules;
    rules.boostPower = c.booster;
    npc->rules = &rules;
    const int32_t before = npc->HP();
    npc->OnGetDame(c.dame);
    EXPECT_EQ(before - npc->HP(), c.taken);
}

// With the booster 10 becomes 13, 1 becomes 1.3 and is taken as 1, and 5 becomes 6.5 and is taken
// as 7, so a half goes up.
INSTANTIATE_TEST_SUITE_P(Booster, BoosterDamage,
                         ::testing::Values(DamageCase{true, 10, 13}, DamageCase{true, 1, 1},
                                           DamageCase{true, 5, 7}, DamageCase{false, 10, 10}));

TEST_F(OpponentTest, TheComputersDeathIsThePlayersWinAndTheResultStaysLocked) {
    Build();
    Events events;
    npc->matchEvents = player->matchEvents = &events;
    npc->battleHud = player->battleHud = &events;
    // No frame is stepped afterwards: the death, the player's win state and the reports all have
    // to happen within this call.
    npc->SetHP(0);
    EXPECT_TRUE(npc->isDead());
    EXPECT_EQ(player->currentState, player->winState.get());
    EXPECT_EQ(events.wins, 1);
    EXPECT_EQ(events.endFights, 1);
    // A shot of the fallen still in flight reaches the winner: nothing changes.
    const HitData* hit = npc->GetHitData(HitDataIndexName::ATK_COMBO_4);
    ASSERT_NE(hit, nullptr);
    // At 1 HP any damage that got through would kill, so the late hit would show at once.
    player->SetHP(1);
    player->OnGetHit(*hit, player->gameObject().position());
    EXPECT_EQ(player->HP(), 1);
    EXPECT_FALSE(player->isDead());
    npc->SetHP(-5);  // a second fatal value
    EXPECT_EQ(events.battleEnds, 1);
    EXPECT_EQ(events.losses, 0);
}

TEST_F(OpponentTest, ThePlayersDeathIsTheComputersWinAndALateShotCannotReverseIt) {
    Build();
    Events events;
    npc->matchEvents = player->matchEvents = &events;
    npc->battleHud = player->battleHud = &events;
    player->SetHP(0);
    EXPECT_EQ(npc->currentState, npc->winState.get());
    EXPECT_EQ(events.losses, 1);
    const HitData* hit = player->GetHitData(HitDataIndexName::ATK_COMBO_4);
    ASSERT_NE(hit, nullptr);
    // The winner is left with 1 HP, so a late hit that counted would turn the result round and
    // raise battleEnds to 2.
    npc->SetHP(1);
    npc->OnGetHit(*hit, npc->gameObject().position());
    EXPECT_FALSE(npc->isDead());
    EXPECT_EQ(events.battleEnds, 1);
}

TEST_F(OpponentTest, InSurvivalWithEnemiesLeftTheFallShowsTheNextEnemyAndTheMatchGoesOn) {
    Build();
    Events events;
    npc->matchEvents = player->matchEvents = &events;
    npc->battleHud = player->battleHud = &events;
    TestRules rules;
    rules.mode = GameMode::SURVIVAL;
    // The survival check now answers that the chain is not over, which turns the fall into a call
    // for the next enemy instead of the end of the match.
    rules.survivalOver = false;
    npc->rules = &rules;
    npc->SetHP(0);
    EXPECT_TRUE(npc->isDead());
    EXPECT_EQ(events.newEnemies, 1);
    EXPECT_EQ(events.battleEnds, 0);
    EXPECT_NE(player->currentState, player->winState.get());
}

TEST_F(OpponentTest, APlayersSwitchRaisesTheMatchingAlertAndOthersNone) {
    Build();
    player->ChangeState(player->atkComboState[0].get());
    EXPECT_TRUE(ai->alertAtkCombo);
    // The combo alert stays raised until it is reset; without this the idle check below would
    // still see it.
    ai->ResetAlertData();
    player->ChangeState(player->idleState.get());
    EXPECT_FALSE(ai->alertAtkCombo || ai->alertAtkStrong || ai->alertCounter || ai->alertNormalMove);
    player->ChangeState(player->counterState.get());
    EXPECT_TRUE(ai->alertCounter);
}

}  // namespace
}  // namespace opponent_test
