// The end of a fight for the player's fighter: death tells the match and the HUD, lets the
// opponent win and lays the body down (thrown backward when it dies in the air); victory records
// the result and strikes the pose on the ground.
#include <gtest/gtest.h>

#include "fighter/states/PlayerDeadState.h"
#include "fighter/states/PlayerWinState.h"
#include "fighter/states/ReactionFixture.h"
#include "flow/GameManager.h"
#include "platform/skeleton/Afterimage.h"

namespace states_test {
namespace {

// Casting to a reference throws std::bad_cast when the state has another type, so a wrong
// registration fails the test at once.
PlayerDeadState& Dead(PlayerControl& player) {
    return dynamic_cast<PlayerDeadState&>(*player.deadState);
}

TEST_F(ReactionTest, DeathTellsTheMatchThenTheHudThenLetsTheOpponentWinThenLiesDown) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    HitData fatal = MakeHit(HitType::Normal);
    // Damage equal to the remaining HP is the smallest amount that kills.
    fatal.dame = player_->HP();
    TakeHit(fatal);
    // Comparing the whole log checks the order and also that nothing is reported twice.
    EXPECT_EQ(events_, (EventLog{"BattleEnd(false)", "ActEndFight(false)", "opponent OnWin"}));
    EXPECT_EQ(winner_->loserStateAtWin, StateID::IdleStateID) << "the opponent wins before the body falls";
    EXPECT_TRUE(player_->isDead());
    // A Normal hit would otherwise lead to hitNormalState, so death has to take precedence over
    // the reaction.
    EXPECT_EQ(player_->currentState, player_->deadState.get()) << "no hit reaction after a fatal hit";
}

TEST_F(ReactionTest, AFighterDyingOnTheGroundLiesDownAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    const bx::Vec3 at = position();
    // Setting HP to zero is enough to start the death. The checks that follow run before any
    // frame, so the pose and the HUD flag must be set within this call.
    player_->SetHP(0);
    EXPECT_EQ(animation(), Anim::DEAD);
    EXPECT_TRUE(hud_->startShowDeadOne);
    Step(30);
    EXPECT_EQ(position(), at);
}

struct ThrowCase {
    float playerX, opponentX;
    float throwSpeed;  // x speed on the frame of death, units/s
};

class DeathInTheAir : public ReactionTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DeathInTheAir, IsThrownAwayFromItsFacingAndFallsWithGravityUntilItLies) {
    const ThrowCase c = GetParam();
    // Height 100 puts the fighter in the air, and the opponent's x decides its facing and with it
    // the direction of the throw.
    ASSERT_NO_FATAL_FAILURE(BuildFighter({c.playerX, 100}, {c.opponentX, 100}));
    player_->SetHP(0);
    PlayerDeadState& dead = Dead(*player_);
    EXPECT_EQ(animation(), Anim::FALL);
    EXPECT_TRUE(player_->SkeletonGhostFX->on());
    // The HUD flag waits for the body to lie down; on the ground that is immediate, here it comes
    // only after the fall.
    EXPECT_FALSE(hud_->startShowDeadOne);

    Step(6);
    // Slowed by 300 u/s² toward zero, pulled down by 900 u/s².
    const float slowed = c.throwSpeed + (c.throwSpeed < 0 ? 300.0f : -300.0f) * 6 * kFrame;
    EXPECT_NEAR(dead._velocity.x, slowed, 0.05f);
    EXPECT_NEAR(dead._velocity.y, -900.0f * 6 * kFrame, 0.05f);
    EXPECT_EQ(c.throwSpeed < 0, position().x < c.playerX);

    Step(60);
    EXPECT_TRUE(player_->moveHandler->isGrounded());
    EXPECT_EQ(animation(), Anim::DEAD);
    EXPECT_FALSE(player_->SkeletonGhostFX->on());
    EXPECT_TRUE(hud_->startShowDeadOne);
}

INSTANTIATE_TEST_SUITE_P(Table, DeathInTheAir,
                         ::testing::Values(ThrowCase{-20, 60, -500},   // facing right: thrown left
                                           ThrowCase{20, -60, 500}));  // facing left: thrown right

TEST_F(ReactionTest, ADeadFighterIgnoresLaterHitsSwitchesAndWins) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    player_->SetHP(0);
    // The counters are read after the death, so whatever the death itself caused is not blamed on
    // the later hits.
    const int shakes = camera_->shortShakes;
    const int hudHits = hud_->p1Hits;
    const int hitsTaken = player_->lastHitTaken.count;

    TakeHit(MakeHit(HitType::Hard));
    TakeHit(MakeHit(HitType::Broken));
    // A direct ChangeState and OnWin are tried as well as hits, because death must hold against
    // each of these ways out.
    player_->ChangeState(player_->idleState.get());
    player_->OnWin();
    Step(5);

    EXPECT_EQ(player_->currentState, player_->deadState.get());
    // A Hard hit opens a living victim to the teleport attack, so this also shows that the hit
    // never took effect.
    EXPECT_FALSE(player_->canBeDashAtk);
    EXPECT_EQ(player_->lastHitTaken.count, hitsTaken);
    EXPECT_EQ(camera_->shortShakes, shakes);
    EXPECT_EQ(hud_->p1Hits, hudHits);
    EXPECT_EQ(pulses_.pulses, 0);
    EXPECT_EQ(match_->results, 0);
}

TEST_F(ReactionTest, TheWinnerRecordsTheResultAndStrikesThePoseOnTheGround) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    player_->SetHP(640);
    player_->OnWin();
    EXPECT_EQ(player_->currentState, player_->winState.get());
    EXPECT_EQ(match_->results, 1);
    EXPECT_TRUE(match_->isWin);
    EXPECT_EQ(match_->currentHP, 640);
    EXPECT_EQ(animation(), Anim::WIN);
}

TEST_F(ReactionTest, AShotStillInFlightWhenTheFightIsDecidedCannotHurtTheWinner) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    // With 20 HP left, the late hit of 100 would kill if it counted.
    player_->SetHP(20);
    player_->OnWin();
    // Emptied after the win, so anything found later was caused by the late hit.
    events_.clear();
    HitData late = MakeHit(HitType::Hard);
    late.dame = 100;
    TakeHit(late);
    EXPECT_EQ(player_->currentState, player_->winState.get());
    EXPECT_EQ(player_->HP(), 20);
    EXPECT_FALSE(player_->isDead());
    EXPECT_TRUE(events_.empty()) << "the match is not ended a second time";
    EXPECT_EQ(hud_->p1Hits, 0);
}

TEST_F(ReactionTest, AWinnerInTheAirFloatsDownUprightBeforeThePose) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter({-20, 100}, {40, 60}));
    // Without a tilt to begin with, the zero rotation after OnWin would prove nothing.
    ASSERT_NE(player_->bodyTrans->rotation(), 0) << "tilted toward the opponent in the air";
    player_->OnWin();
    // No frame has run yet, so OnWin itself must straighten the body.
    EXPECT_EQ(player_->bodyTrans->rotation(), 0);
    EXPECT_EQ(animation(), Anim::MOVE_DOWN);
    Step(6);
    // The winner sinks at 500 u/s², gentler than the 900 of a dead body: -3000 * kFrame after six
    // frames.
    EXPECT_NEAR(dynamic_cast<PlayerWinState&>(*player_->winState)._velocity.y, -500.0f * 6 * kFrame, 0.05f);
    Step(60);
    EXPECT_TRUE(player_->moveHandler->isGrounded());
    EXPECT_EQ(animation(), Anim::WIN);
}

class WithGameManager : public ReactionTest {
protected:
    void BeforeBattleScene() override { GameManager::I(); }
};

TEST_F(WithGameManager, TheBattleScenesMatchIsToldTheEndBeforeTheGameManager) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());  // checks the fighter found match_
    player_->SetHP(0);
    // The entry comes from match_, so finding it first shows the fighter reported to the scene's
    // match even with a GameManager present.
    EXPECT_EQ(events_.front(), "BattleEnd(false)");
}

TEST_F(WithGameManager, TheGameManagerKeepsTheRecordedResultForTheNextFight) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    GameManager& manager = GameManager::I();
    // Building the fighter connects it to match_, so the receiver is replaced afterwards and
    // before OnWin, which reports through it.
    player_->matchEvents = &manager;
    player_->SetHP(700);
    player_->OnWin();
    EXPECT_TRUE(manager.isWin);
    EXPECT_EQ(manager.currentHP, 700);
}

}  // namespace
}  // namespace states_test
