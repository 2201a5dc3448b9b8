// KI charge: the start-up, KI flowing in at the record's rate, full KI, and the transformation to
// the next power level when charging starts at full KI.
#include <gtest/gtest.h>

#include <memory>

#include "fighter/states/PlayerChargeEnergyState.h"
#include "fighter/states/StatesFixture.h"

namespace states_test {
namespace {

// Holds CHARGE on a built fighter and follows the state through start-up, flowing KI, full KI and
// the way out. What happens on entry depends on the KI at that moment: below the maximum a normal
// charge starts, while at the maximum the fighter transforms if a next level exists and otherwise
// just stands. The tests therefore set KI before pressing the button. Expected times and rates
// come from level(), which follows the current power level, so after a transformation it already
// means the new one.
class ChargeTest : public StatesTest {
protected:
    PlayerChargeEnergyState& charge() {
        // Usable only after Build; the cast is dereferenced unchecked, so the slot must hold the
        // real charge state.
        return *dynamic_cast<PlayerChargeEnergyState*>(player_->chargeEnergyState.get());
    }

    // Holds CHARGE until the start-up is over and KI flows in.
    void ChargeUntilActive() {
        Hold(InputButton::CHARGE);
        Step();
        ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
        // Also works when the fighter is already charging, as in the rate test. The limit is 600
        // frames, about ten seconds, so a start-up that never ends becomes a failure and not a
        // hang.
        for (int i = 0; i < 600 && !charge().isActiveCharge; ++i) Step();
        ASSERT_TRUE(charge().isActiveCharge);
    }
};

class ChargeRateTest : public ChargeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChargeRateTest, KiRisesAtTheLevelsRecoverySpeedAfterTheStartUp) {
    const int lv = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->currentPowerLevel = lv;
    // The level is set directly here, without a transformation, so maxKI has to be brought in line
    // by hand.
    player_->maxKI = level().maxKI;
    player_->SetKI(10);

    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
    EXPECT_EQ(animation(), Anim::CHARGE);
    // Nothing flows during the start-up.
    const int startUp = Frames(level().chargeEnergyData.waitTime);
    // The Step that entered the state counts too: a wait of 0.5 seconds is 30 frames, 1 on entry
    // and 29 here, and KI must still be untouched.
    Step(startUp - 1);
    EXPECT_FALSE(charge().isActiveCharge);
    EXPECT_FLOAT_EQ(player_->KI(), 10);

    ChargeUntilActive();
    // Read only now, because some KI may already have flowed in during the frame that made the
    // charge active.
    const float atStart = player_->KI();
    // Sixty frames are one second, so the gain equals the recovery speed itself. The tolerance
    // covers the error of adding up sixty small floats.
    Step(60);
    EXPECT_NEAR(player_->KI() - atStart, level().chargeEnergyData.recoverySpd, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChargeRateTest, ::testing::Values(0, 1, 2));

TEST_F(ChargeTest, ChargingStopsAtFullKiAndStandsThere) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // One point short of the maximum: starting with full KI would transform the fighter instead of
    // charging.
    player_->SetKI(player_->maxKI - 1);
    ChargeUntilActive();
    Step(Frames(1.0f));
    EXPECT_TRUE(charge().isMaxKi);
    EXPECT_GE(player_->KI(), player_->maxKI);
    // The last step may overshoot by one frame's worth; it is not clamped.
    EXPECT_LT(player_->KI(), player_->maxKI + level().chargeEnergyData.recoverySpd * kFrame + 1e-3f);
    EXPECT_EQ(animation(), Anim::IDLE);
    // Filling up during a charge does not raise the level; that takes a new charge begun at full
    // KI.
    EXPECT_EQ(player_->currentPowerLevel, 0);
}

TEST_F(ChargeTest, ChargingShakesTheCameraAndShowsTheAuraUntilTheStateEnds) {
    auto* camera = world().CreateObject("INGAME_CAM")->AddComponent<ShakeCounter>();
    ASSERT_NO_FATAL_FAILURE(Build());
    ChargeUntilActive();
    // Exactly one shake, though the charge has been running for many frames: it is tied to the
    // start and not repeated per frame.
    EXPECT_EQ(camera->shortShakes, 1);
    EXPECT_FALSE(player_->effectSpam->objectSpawn.empty());

    Let(InputButton::CHARGE);
    Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_TRUE(player_->effectSpam->objectSpawn.empty());
}

TEST_F(ChargeTest, ReleasingChargeDuringTheStartUpWaitsForItThenReturnsToIdle) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Hold(InputButton::CHARGE);
    Step();
    Let(InputButton::CHARGE);
    Step();
    EXPECT_EQ(state(), StateID::ChargeEnergyStateID);
    // Starts at 1 for the Step just made after the release. The frame that entered the state is
    // not counted, which the tolerance of 2 below allows for.
    int frames = 1;
    for (; frames < 600 && state() == StateID::ChargeEnergyStateID; ++frames) Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
    // It left when the start-up ran out, not later.
    EXPECT_NEAR(frames, Frames(level().chargeEnergyData.waitTime), 2);
}

// The number of levels is a count and the starting level an index from zero, so with 3 levels the
// last one is 2 and cannot transform.
struct TransformCase {
    const char* name;
    int levels;
    int from;
    bool transforms;
};

class TransformTest : public ChargeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, ChargeAtFullKiTransformsToTheNextLevelButNotPastTheLast) {
    const TransformCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(c.levels));
    player_->currentPowerLevel = c.from;
    player_->maxKI = level().maxKI;
    player_->SetKI(player_->maxKI);
    // Kept from before the change, because the cost is taken from this amount; the new level does
    // not refill KI.
    const float ki = player_->KI();

    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
    if (c.transforms) {
        EXPECT_EQ(player_->currentPowerLevel, c.from + 1);
        EXPECT_FLOAT_EQ(player_->KI(), ki - PlayerChargeEnergyState::kTransformKiCost);
        // By now level() is the new level, so this shows that the maximum was raised together with
        // the index.
        EXPECT_FLOAT_EQ(player_->maxKI, level().maxKI);
        EXPECT_EQ(animation(), Anim::TRANSFORM);
        EXPECT_FALSE(player_->effectSpam->objectSpawn.empty());  // the transformation aura
        EXPECT_FALSE(charge().isMaxKi);
    } else {
        EXPECT_EQ(player_->currentPowerLevel, c.from);
        EXPECT_FLOAT_EQ(player_->KI(), ki);
        EXPECT_EQ(animation(), Anim::IDLE);
        EXPECT_TRUE(charge().isMaxKi);
        // Standing at full KI for half a second must not add anything more.
        Step(30);
        EXPECT_FLOAT_EQ(player_->KI(), ki);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TransformTest,
                         ::testing::Values(TransformCase{"FirstToSecond", 3, 0, true},
                                           TransformCase{"SecondToLast", 3, 1, true},
                                           TransformCase{"AtTheLastLevel", 3, 2, false},
                                           TransformCase{"SingleLevelFighter", 1, 0, false}),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(ChargeTest, AfterATransformationChargingStartsOnlyAfterTheNewLevelsTransformTime) {
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->SetKI(player_->maxKI);
    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(player_->currentPowerLevel, 1);
    const float transformTime = level().chargeEnergyData.tranformTime;
    // If both levels had the same time, the test could not tell which of them the state uses.
    ASSERT_NE(transformTime, levels_[0].chargeEnergyData.tranformTime);

    // Letting go does not cut the transformation short.
    Let(InputButton::CHARGE);
    // For a time of 1 second this reaches frame 59, entry included, where the state must still
    // hold. The 4 frames after it go to 63, past the end, and with CHARGE released the fighter
    // must be idle.
    Step(Frames(transformTime) - 2);
    EXPECT_EQ(state(), StateID::ChargeEnergyStateID);
    EXPECT_FALSE(charge().isActiveCharge);
    Step(4);
    EXPECT_EQ(state(), StateID::IdleStateID);
}

TEST_F(ChargeTest, HoldingChargeOnAfterATransformationChargesTheNewLevel) {
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->SetKI(player_->maxKI);
    // KI is full on entry, so this waits through the transformation first and returns once the new
    // level's charge is flowing.
    ChargeUntilActive();
    ASSERT_EQ(player_->currentPowerLevel, 1);
    const float atStart = player_->KI();
    Step(60);
    EXPECT_NEAR(player_->KI() - atStart, level().chargeEnergyData.recoverySpd, 1e-2);
    EXPECT_EQ(animation(), Anim::CHARGE);
}

TEST_F(ChargeTest, FullKiOnTheLastLevelReturnsToIdleAsSoonAsChargeIsReleasedEvenAfterAnInterruptedCharge) {
    ASSERT_NO_FATAL_FAILURE(Build(1));
    // A charge cut short by something outside the state (a hit) leaves its start-up unfinished.
    player_->SetKI(10);
    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
    // Released before the switch to idle, since a button still held would start a new charge in
    // the next Step.
    Let(InputButton::CHARGE);
    player_->ChangeState(player_->idleState.get());
    Step();
    ASSERT_EQ(state(), StateID::IdleStateID);

    player_->SetKI(player_->maxKI);
    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
    ASSERT_TRUE(charge().isMaxKi);
    Let(InputButton::CHARGE);
    // A single frame must be enough: the start-up left over from the interrupted charge may not
    // delay the exit.
    Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
}

// Stands in for the states the charge leads to.
class NextState : public BasicState {
public:
    // Only the answer to CanEnterState is set; everything else is left to BasicState, so reaching
    // this state is all that gets tested.
    NextState(PlayerControl* owner, StateID id, bool canEnter) : BasicState(owner, id), canEnter_(canEnter) {}
    bool CanEnterState() override { return canEnter_; }

private:
    bool canEnter_;
};

struct ChargeExitCase {
    const char* name;
    InputButton tap;
    bool ultimateAllowed;
    StateID expected;
};

class ChargeExitTest : public ChargeTest, public ::testing::WithParamInterface<ChargeExitCase> {};

TEST_P(ChargeExitTest, TheChargeLeadsToCounterUltimateAndSuperMove) {
    const ChargeExitCase& c = GetParam();
    auto make = [](StateID id, bool allowed) {
        // The inner lambda copies id and allowed because the factory calls it later, when make has
        // already returned. Its int argument is not needed here.
        return [id, allowed](PlayerControl& owner, int) -> std::unique_ptr<BasicState> {
            return std::make_unique<NextState>(&owner, id, allowed);
        };
    };
    factory_.Register(PlayerStateKind::Counter, make(StateID::CounterStateID, true));
    factory_.Register(PlayerStateKind::SuperMove, make(StateID::SuperMoveStateID, true));
    factory_.Register(PlayerStateKind::UltimateMove, make(StateID::UltimateMoveStateID, c.ultimateAllowed));
    ASSERT_NO_FATAL_FAILURE(Build());
    Hold(InputButton::CHARGE);
    Step();
    ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
    Tap(c.tap);
    Step();
    EXPECT_EQ(state(), c.expected) << ToString(state());
}

// KI appears twice to cover both answers of the ultimate: when entry is refused, the tap is
// dropped and the charge simply goes on.
INSTANTIATE_TEST_SUITE_P(
    Taps, ChargeExitTest,
    ::testing::Values(
        ChargeExitCase{"BlockCounters", InputButton::BLOCK, true, StateID::CounterStateID},
        ChargeExitCase{"KiLaunchesTheUltimate", InputButton::KI, true, StateID::UltimateMoveStateID},
        ChargeExitCase{"KiWithoutTheUltimatesKiStays", InputButton::KI, false, StateID::ChargeEnergyStateID},
        ChargeExitCase{"AttackIsTheSuperMove", InputButton::ATK, true, StateID::SuperMoveStateID}),
    [](const ::testing::TestParamInfo<ChargeExitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace states_test
