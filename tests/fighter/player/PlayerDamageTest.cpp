// The player fighter as a victim: its damage formula, the camera shake and haptic pulse of a hit
// with a direction, and which hits count on the HUD as the opponent's combo.
#include <gtest/gtest.h>

#include "fighter/states/PlayerHitReactionState.h"
#include "fighter/states/ReactionFixture.h"

namespace states_test {
namespace {

// One row of the damage table: dame is the raw value carried by the hit, taken is the HP that must
// be lost after difficulty and tutorial are applied.
struct DamageCase {
    GameDifficult saved;
    bool tutorial;
    int32_t dame;
    int32_t taken;
};

class PlayerDamage : public ReactionTest, public ::testing::WithParamInterface<DamageCase> {};

// HELL multiplies by 1.2 and drops the fraction, then the tutorial halves that whole number and
// drops the fraction again. A raw 25 becomes 30, then 15. A raw 1 in the tutorial becomes 0, so a
// hit may cost nothing.
TEST_P(PlayerDamage, HellAddsAFifthAndTheTutorialHalvesTruncatingEachStep) {
    const DamageCase c = GetParam();
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as
    // well, so the lines below never use a half-built fighter.
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    matchRules_.saved = c.saved;
    matchRules_.tutorial = c.tutorial;
    // Damage is measured as a difference, which keeps the table independent of the fighter's
    // starting HP.
    const int32_t before = player_->HP();
    HitData hit = MakeHit(HitType::Normal);
    hit.dame = c.dame;
    TakeHit(hit);
    EXPECT_EQ(before - player_->HP(), c.taken);
    // The hit record keeps the damage after the adjustments, not the raw dame.
    EXPECT_EQ(player_->lastHitTaken.damage, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerDamage,
                         ::testing::Values(DamageCase{GameDifficult::MEDIUM, false, 25, 25},
                                           DamageCase{GameDifficult::EASY, false, 25, 25},
                                           DamageCase{GameDifficult::HELL, false, 25, 30},
                                           DamageCase{GameDifficult::MEDIUM, true, 25, 12},
                                           DamageCase{GameDifficult::HELL, true, 25, 15},
                                           DamageCase{GameDifficult::HELL, false, 7, 8},     // 8.4
                                           DamageCase{GameDifficult::HELL, true, 7, 4},      // 8, then 4
                                           DamageCase{GameDifficult::MEDIUM, true, 1, 0}));  // 0.5

// Expected numbers of camera shakes and haptic pulses for one hit. Direction decides both, while
// the vibration setting affects only the pulse: the third row still shakes once but pulses zero
// times.
struct FeelCase {
    HitDirection direction;
    bool vibration;
    int shakes;
    int pulses;
};

class HitFeel : public ReactionTest, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(HitFeel, AHitWithADirectionShakesTheCameraAndPulsesWhenVibrationIsOn) {
    const FeelCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    pulses_.on = c.vibration;
    TakeHit(MakeHit(HitType::Normal, 240, c.direction));
    EXPECT_EQ(camera_->shortShakes, c.shakes);
    EXPECT_EQ(pulses_.pulses, c.pulses);
    EXPECT_EQ(hud_->p1Hits, 1) << "counted whatever its direction";
}

INSTANTIATE_TEST_SUITE_P(Table, HitFeel,
                         ::testing::Values(FeelCase{HitDirection::Horizontal, true, 1, 1},
                                           FeelCase{HitDirection::Vertical, true, 1, 1},
                                           FeelCase{HitDirection::Horizontal, false, 1, 0},
                                           FeelCase{HitDirection::None, true, 0, 0}));

TEST_F(ReactionTest, AGuardedHitIsNoPartOfTheOpponentsComboButABrokenGuardIs) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    Hold(InputButton::BLOCK);
    Step();
    // The step gives the fighter a frame to react to the held button. If it were not blocking by
    // now, the hits below would test the wrong thing, hence the fatal check.
    ASSERT_EQ(state(), StateID::BlockStateID);
    const int32_t hp = player_->HP();

    TakeHit(MakeHit(HitType::Normal));
    TakeHit(MakeHit(HitType::Hard));
    EXPECT_EQ(hud_->p1Hits, 0);
    EXPECT_EQ(player_->HP(), hp);
    EXPECT_EQ(camera_->shortShakes, 2) << "the guard still feels the hit";

    // The first two hits left the counter at 0, so the 1 expected below belongs to this hit alone.
    // It also pushes the fighter out of the block state and costs HP.
    TakeHit(MakeHit(HitType::Broken));
    EXPECT_EQ(state(), StateID::HitNormalStateID);
    EXPECT_LT(player_->HP(), hp);
    EXPECT_EQ(hud_->p1Hits, 1);
}

TEST_F(ReactionTest, EachHitTypeHandsItsRecordToItsReactionState) {
    ASSERT_NO_FATAL_FAILURE(BuildFighter());
    TakeHit(MakeHit(HitType::Hard, 321));
    // The state is checked by pointer before the cast, because a reference dynamic_cast throws
    // when the object has another type. The forces 321 and 123 differ so that each value
    // identifies the hit that supplied it.
    ASSERT_EQ(player_->currentState, player_->hitHardState.get());
    EXPECT_EQ(dynamic_cast<PlayerHitReactionState&>(*player_->hitHardState).hitData.pushForce, 321);
    // A normal hit during the knock-down switches to the normal reaction.
    TakeHit(MakeHit(HitType::Normal, 123));
    ASSERT_EQ(player_->currentState, player_->hitNormalState.get());
    EXPECT_EQ(dynamic_cast<PlayerHitReactionState&>(*player_->hitNormalState)._hitSpeed, 123);
    EXPECT_FALSE(player_->canBeDashAtk);
}

}  // namespace
}  // namespace states_test
