// The four-step combo: when ATK chains the next step, the lunge, what a landed or guarded strike
// changes, the finisher's drawn animation, and four hits landed on a real opponent through the
// animations' "Hit" events and the attack box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fighter/states/PlayerAtkComboState.h"
#include "fighter/states/PlayerAttackStates.h"
#include "fighter/states/StatesFixture.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/hit/ReloadStateParam.h"

namespace states_test {
namespace {

// Walks the player through the four attack steps and checks when each starts, moves, chains and
// ends. Build creates the fighter, a tapped ATK enters step 0, and the fixture's frame steps carry
// the state forward, while record(i) supplies the times and speeds to compare with. Some tests
// skip the input and enter a step through ChangeState, or report a strike through ReloadState, to
// look at one rule alone. The last test uses the full path with a real opponent, from button to
// lost HP.
class ComboTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        // The attack states are registered before the tests call Build, so that the fighter's
        // combo slots can be filled with the real states.
        RegisterPlayerAttackStates(factory_);
    }
    PlayerAtkComboState& step(int i) {
        // Usable only after Build and for i from 0 to 3. The cast result is dereferenced
        // unchecked, so the slot must hold a PlayerAtkComboState.
        return *dynamic_cast<PlayerAtkComboState*>(player_->atkComboState[static_cast<size_t>(i)].get());
    }
    // The combo step running now; -1 outside the combo.
    int runningStep() {
        // Steps are told apart by address, since each slot holds its own state object and the
        // state ID does not say which step is running.
        for (int i = 0; i < 4; ++i) {
            if (player_->currentState == &step(i)) return i;
        }
        return -1;
    }
    const AtkStateData& record(int i) const { return level().atkData[static_cast<size_t>(i)]; }
    // This is a view, not a copy; the finisher test turns it into a std::string before using it as
    // a map key.
    std::string_view shownAnimation() const { return player_->animator->CurrentAnimationName(); }
};

TEST_F(ComboTest, AtkIsIgnoredUntilAStepsChangeTimeAndThenChainsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // ATK on every frame: each step must hold until its change time, and no longer.
    std::vector<int> seen;
    // Only changes of step are noted, and the loop ends once the combo has been left. The limit of
    // 200 frames stops a step that never ends from hanging the test.
    for (int frame = 0; frame < 200 && (seen.empty() || seen.back() != -1); ++frame) {
        Tap(InputButton::ATK);
        Step();
        if (seen.empty() || seen.back() != runningStep()) seen.push_back(runningStep());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, -1}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A step keeps its run time after it has been left, so it can be read afterwards. With a
        // change time of 0.30 and frames of 1/60 second, it must lie above 0.30 and at most about
        // 0.317.
        EXPECT_GT(step(i)._runStateTime, record(i).changeTime);
        EXPECT_LE(step(i)._runStateTime, record(i).changeTime + kFrame + 1e-4f);
        // Being below the end time shows that ATK ended the step, not that it ran out.
        EXPECT_LT(step(i)._runStateTime, record(i).endTime);
    }
    // The last step takes no ATK: it runs to its end.
    EXPECT_GT(step(3)._runStateTime, record(3).endTime);
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(ComboTest, EachStepPlaysItsOwnAnimationWhoseHitPicksItsRecord) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const Anim expected[] = {Anim::ATK_COMBO_0, Anim::ATK_COMBO_1, Anim::ATK_COMBO_2};
    // Index and animation name need not carry the same number: ATK_COMBO_1 is shown by
    // Atk_Combo_7.
    const char* names[] = {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // One tap per pass: the first enters the combo from idle, and the later ones come when the
        // step before has just passed its change time.
        Tap(InputButton::ATK);
        Step();
        ASSERT_EQ(runningStep(), i);
        EXPECT_EQ(animation(), expected[i]);
        EXPECT_EQ(shownAnimation(), names[i]);
        while (step(i)._runStateTime <= record(i).changeTime) Step();
    }
}

TEST_F(ComboTest, AStepThatRunsOutEndsInIdleWithTheStickAtRestElseInMove) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // The order matters, as both passes use the same fighter: the pass without the stick ends in
    // idle, ready for the next one, while the other leaves the stick held and the fighter moving.
    for (bool stickHeld : {false, true}) {
        SCOPED_TRACE(stickHeld);
        Tap(InputButton::ATK);
        Step();
        ASSERT_EQ(runningStep(), 0);
        if (stickHeld) Stick(0, 1);
        while (runningStep() == 0) Step();
        EXPECT_GT(step(0)._runStateTime, record(0).endTime);
        EXPECT_EQ(state(), stickHeld ? StateID::MoveStateID : StateID::IdleStateID);
    }
}

TEST_F(ComboTest, TheLungeCarriesTheFighterForwardForMoveTimeAndSwitchesTheTrailOff) {
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->SkeletonGhostFX->SetOn(true);  // left on by the move before
    const float startX = position().x;
    Tap(InputButton::ATK);
    Step();
    ASSERT_EQ(runningStep(), 0);
    while (step(0)._runStateTime < record(0).moveTime) Step();
    const float lungeEnd = position().x;
    // Toward the opponent on the right, slower than the top speed all the way.
    EXPECT_GT(lungeEnd - startX, 0);
    // The extra frame is there because the loop can run past moveTime by up to one frame. At a top
    // speed of 100 and 0.1 seconds the distance must stay below about 11.7.
    EXPECT_LT(lungeEnd - startX, record(0).spdMax * (record(0).moveTime + kFrame));
    // Three more frames without any change in x show that the lunge has ended and does not just
    // slow down.
    Step(3);
    EXPECT_FLOAT_EQ(position().x, lungeEnd);
    EXPECT_FALSE(player_->SkeletonGhostFX->on());
}

struct StrikeCase {
    const char* name;
    bool isHitOP, isHitBlock;
    float kiBelowMax;  // KI at the strike = maxKI - this
    float kiGained;
};

class StrikeTest : public ComboTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, AStruckStepStopsLungingAtOnceAndOnlyALandedOneBelowMaxGivesKi) {
    const StrikeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build());
    Tap(InputButton::ATK);
    Step(2);
    ASSERT_EQ(runningStep(), 0);
    const float ki = player_->maxKI - c.kiBelowMax;
    player_->SetKI(ki);
    AtkReloadParam strike(c.isHitOP, c.isHitBlock);
    // The strike is reported straight to the running state, so the result does not depend on an
    // attack box meeting a body.
    player_->currentState->ReloadState(&strike);
    // Taken after the report, so the distance covered before the strike does not count.
    const float struckAt = position().x;
    Step(2);
    if (c.isHitOP || c.isHitBlock) {
        EXPECT_FLOAT_EQ(position().x, struckAt);
    } else {
        EXPECT_GT(position().x, struckAt);
    }
    while (runningStep() == 0) Step();
    // KI is compared only once the step has ended, because that is when the gain is paid. Starting
    // 30 below the maximum ends 25 below it; starting 1 below ends 4 above.
    EXPECT_FLOAT_EQ(player_->KI(), ki + c.kiGained);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrikeTest,
                         ::testing::Values(StrikeCase{"LandedGivesFive", true, false, 30, 5},
                                           // Not clamped: one point below the maximum still gets all five.
                                           StrikeCase{"LandedJustBelowMaxPassesIt", true, false, 1, 5},
                                           StrikeCase{"LandedAtMaxGivesNothing", true, false, 0, 0},
                                           StrikeCase{"GuardedGivesNothing", false, true, 30, 0},
                                           StrikeCase{"MissedKeepsLungingAndGivesNothing", false, false, 30,
                                                      0}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

TEST_F(ComboTest, TheFinisherDrawsItsFourAnimationsTwoTwoOneOneInSix) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // The expected counts are 400, 400, 200 and 200. The tolerance of 0.05 allows 60 draws either
    // way, more than three standard deviations even for the larger shares, so chance alone seldom
    // fails the test.
    constexpr int kDraws = 1200;
    std::map<std::string, int> counts;
    for (int n = 0; n < kDraws; ++n) {
        player_->ChangeState(&step(3));
        // The index follows the draw: it decides the "Hit"'s record.
        EXPECT_EQ(animation(), PlayerAtkComboState::FinisherFor(step(3).final));
        ++counts[std::string(shownAnimation())];
        // Going back to idle makes the next pass a fresh entry, and the draw is made on entry.
        player_->ChangeState(player_->idleState.get());
    }
    // Exactly four names means that no other animation was drawn; it also has to hold before
    // counts[name] is read, since that would add a missing name.
    ASSERT_EQ(counts.size(), 4u);
    const std::pair<const char*, double> shares[] = {{"Atk_Combo_3", 2.0 / 6},
                                                     {"Atk_Combo_11_da_duoi", 2.0 / 6},
                                                     {"Atk_Combo_10_tong_dau", 1.0 / 6},
                                                     {"Atk_Combo_6", 1.0 / 6}};
    for (const auto& [name, share] : shares) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(counts[name] / double(kDraws), share, 0.05);
    }
}

TEST_F(ComboTest, ANamedStepAnimationReplacesTheStandardOneAndTheFinishersNameIsAlwaysUsed) {
    // Entries belong to steps by position, and the list has to be in place before Build. Step 1 is
    // still expected to show the standard Atk_Combo_7.
    AddLevel().comboAttackList = {"Atk_Combo_1", "", "Atk_Combo_4", "Atk_Combo_5"};
    ASSERT_NO_FATAL_FAILURE(Build());
    const char* shown[] = {"Atk_Combo_1", "Atk_Combo_7", "Atk_Combo_4"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        player_->ChangeState(&step(i));
        EXPECT_EQ(shownAnimation(), shown[i]);
    }
    // Repeated because the finisher still draws at random. The draw goes on deciding the index,
    // and with it the hit record, while the shown name stays fixed.
    for (int n = 0; n < 20; ++n) {
        player_->ChangeState(&step(3));
        EXPECT_EQ(shownAnimation(), "Atk_Combo_5");
        EXPECT_EQ(animation(), PlayerAtkComboState::FinisherFor(step(3).final));
        player_->ChangeState(player_->idleState.get());
    }
}

// The hold flag separates buttons that must be down at the moment of the check from those that act
// on a single press.
struct FinisherExitCase {
    const char* name;
    InputButton button;
    bool hold;
    StateID expected;
};

class FinisherExitTest : public ComboTest, public ::testing::WithParamInterface<FinisherExitCase> {};

TEST_P(FinisherExitTest, AfterItsChangeTimeTheFinisherHandsOverToGuardChargeOrABlast) {
    const FinisherExitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->ChangeState(&step(3));
    // Before the change time nothing is taken.
    if (c.hold) {
        Hold(c.button);
    } else {
        Tap(c.button);
    }
    Step();
    EXPECT_EQ(runningStep(), 3);
    while (step(3)._runStateTime + kFrame <= record(3).changeTime) Step();
    // The loop above stops while one more frame would pass the change time, so the next Step is
    // the first that can hand over. A tap has to be given again for that frame; a held button is
    // still down.
    if (!c.hold) Tap(c.button);
    Step();
    EXPECT_EQ(state(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, FinisherExitTest,
    ::testing::Values(FinisherExitCase{"BlockHeldGuards", InputButton::BLOCK, true, StateID::BlockStateID},
                      FinisherExitCase{"ChargeHeldCharges", InputButton::CHARGE, true,
                                       StateID::ChargeEnergyStateID},
                      FinisherExitCase{"KiFiresABlast", InputButton::KI, false, StateID::NormalMoveStateID},
                      FinisherExitCase{"AtkDoesNotChain", InputButton::ATK, false, StateID::AtkComboStateID}),
    [](const ::testing::TestParamInfo<FinisherExitCase>& info) { return info.param.name; });

TEST_F(ComboTest, AStepWithoutARecordIsLoggedAndEndsAtOnce) {
    // Records 0 and 1 remain, which makes step 2 the first without one. The message is expected
    // from Build, before the step is ever entered.
    AddLevel().atkData.resize(2);
    ASSERT_NO_FATAL_FAILURE(Build(1));
    EXPECT_TRUE(logs().Contains("atkData[2]", "Tester"));
    player_->ChangeState(&step(2));
    Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
}

// The road of one hit, four times: ATK enters the step, its animation's "Hit" selects the record
// and switches the attack box on, the box finds the opponent's body, hitOpponent reports the landed
// strike to the step and hands the record to the opponent, whose HP falls.
TEST_F(ComboTest, FourTimelyAtkPressesLandFourHitsOnARealOpponentThroughTheAttackBox) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {-12, kGroundY}));
    PlayerControl* npc = BuildRealOpponent({12, kGroundY});
    ASSERT_NE(npc, nullptr);
    const int hp = npc->HP();
    const float ki = player_->KI();
    std::vector<HitDataIndexName> taken;
    int expectedDamage = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Tap(InputButton::ATK);
        Step();
        ASSERT_EQ(runningStep(), i);
        // Copied before the swing, so that the check after it sees only hits from this step; two
        // contacts in one swing would show up as +2.
        const int hitsBefore = npc->lastHitTaken.count;
        while (runningStep() == i && step(i)._runStateTime <= record(i).changeTime) Step();
        ASSERT_EQ(npc->lastHitTaken.count, hitsBefore + 1) << "one hit per step";
        EXPECT_TRUE(step(i)._isHitOP);
        taken.push_back(npc->lastHitTaken.index);
        // The damage is looked up in the attacker's data under the index the opponent received, so
        // a wrong record would change the sum as well.
        expectedDamage += player_->GetHitData(npc->lastHitTaken.index)->dame;
    }
    while (state() != StateID::IdleStateID) Step();
    EXPECT_EQ(taken,
              (std::vector<HitDataIndexName>{HitDataIndexName::ATK_COMBO_1, HitDataIndexName::ATK_COMBO_2,
                                             HitDataIndexName::ATK_COMBO_3, HitDataIndexName::ATK_COMBO_4}));
    EXPECT_EQ(npc->HP(), hp - expectedDamage);
    // The fixed total of 106 pins the records themselves; the HP check alone would still pass if
    // their damage values changed.
    EXPECT_EQ(expectedDamage, 20 + 22 + 24 + 40);
    // Four landed steps, 5 KI each as they ended.
    EXPECT_FLOAT_EQ(player_->KI(), ki + 4 * PlayerAtkComboState::kLandedKi);
}

}  // namespace
}  // namespace states_test
