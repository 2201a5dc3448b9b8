// The computer's decisions on the training ground: percentage tests at their limits, the answers to
// each alert, distance tests at the boundary, the follow-ups of a combo swing, the delayed change
// and what stops it, and the new-task choice with every rate at 0.
#include <string>
#include <vector>

#include "opponent/OpponentFixture.h"
#include "platform/core/World.h"

namespace opponent_test {
namespace {

// Checks the computer's decisions, mostly by calling its thinking methods directly and reading the
// state, the task and the delayed change they leave behind. Most tests start from the Quiet()
// record and raise only the rates in question to 100, so chance has no say in the result. Build
// has to come first, and the record, the gap and the KI must be set before the thinking reads
// them. Tests about time call Step instead and count frames, 60 to the second.
TEST_F(OpponentTest, ARateOfZeroNeverFiresAHundredAlwaysAndFiftyBoth) {
    Build();
    int fifty = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(ai->Roll(0));
        EXPECT_TRUE(ai->Roll(100));
        fifty += ai->Roll(50) ? 1 : 0;
    }
    // The expected count is 1000 with a standard deviation of about 22, so a margin of 200 is some
    // nine deviations wide and a fair roll stays inside it whatever the seed.
    EXPECT_GT(fifty, 800);
    EXPECT_LT(fifty, 1200);
}

struct AlertCase {
    const char* name;
    void (*raise)(AIControl&);
    // A pointer to member lets each row name the one field of the record it changes; the others
    // keep their Quiet() values, so the answer can only come from this rate.
    int AIParam::*rate;
    int value;
    float gap;
    StateID expected;
    TaskIndex task;
    float blockTime;  // the guard's time when it guards
};

class AlertAnswer : public OpponentTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertAnswer, TheMovingComputerAnswersAsItsRecordSays) {
    const AlertCase& c = GetParam();
    Build();
    AIParam p = Quiet();
    p.*c.rate = c.value;
    ai->aiParam = p;
    Place(c.gap);
    player->canBeDashAtk = true;  // open to the teleport (it needs a reason to be)
    // With full KI, an ultimate or a teleport cannot fail to appear merely for want of energy.
    npc->SetKI(npc->maxKI);
    npc->ChangeState(npc->moveState.get());
    // Raised directly before the thinking, with no Step between, since one step clears the alerts.
    c.raise(*ai);
    ai->MoveStateThinking();
    EXPECT_EQ(npc->stateID(), c.expected) << c.name;
    EXPECT_EQ(ai->currentTask, c.task) << c.name;
    // The guard's time means something only in the rows that end in a guard; the others carry a 0
    // that is not compared.
    if (c.expected == StateID::BlockStateID) {
        EXPECT_FLOAT_EQ(block().blockTime, c.blockTime) << c.name;
    }
}

void KiShot(AIControl& ai) {
    ai.Alert(int32_t(StateID::NormalMoveStateID));
}
void Ultimate(AIControl& ai) {
    ai.AlertUltimateMove();
}
void Combo(AIControl& ai) {
    ai.Alert(int32_t(StateID::AtkComboStateID));
}
void Strong(AIControl& ai) {
    ai.Alert(int32_t(StateID::SuperMoveStateID));
}
void Counter(AIControl& ai) {
    ai.Alert(int32_t(StateID::CounterStateID));
}

using S = StateID;
using T = TaskIndex;
INSTANTIATE_TEST_SUITE_P(
    Alerts, AlertAnswer,
    ::testing::Values(
        AlertCase{"ki shot guarded", KiShot, &AIParam::defend_rate, 100, 200, S::BlockStateID, T::None, 1.5f},
        AlertCase{"ki shot let through", KiShot, &AIParam::defend_rate, 0, 200, S::MoveStateID, T::None, 0},
        AlertCase{"ultimate guarded", Ultimate, &AIParam::defend_rate, 100, 200, S::BlockStateID, T::None,
                  3.5f},
        AlertCase{"ultimate teleported into", Ultimate, &AIParam::dash_counter_rate, 100, 200, S::DashStateID,
                  T::None, 0},
        AlertCase{"ultimate answered by its own", Ultimate, &AIParam::super_skill_rate, 100, 200,
                  S::IdleStateID, T::WantToUltimateMove, 0},
        AlertCase{"combo guarded within range", Combo, &AIParam::counter_atk_rate, 100, 79.5f,
                  S::BlockStateID, T::None, 1.0f},
        AlertCase{"combo at the range's edge ignored", Combo, &AIParam::counter_atk_rate, 100, 80,
                  S::MoveStateID, T::None, 0},
        AlertCase{"strong attack answered by a combo task", Strong, &AIParam::counter_strong_atk_rate, 100,
                  60, S::IdleStateID, T::WantToAtk, 0},
        AlertCase{"counter answered by a strong-attack task", Counter, &AIParam::counter_counter_rate, 100,
                  60, S::IdleStateID, T::WantToStrongAtk, 0},
        AlertCase{"counter with a rate of 0 ignored", Counter, &AIParam::counter_counter_rate, 0, 60,
                  S::MoveStateID, T::None, 0}));

// The quiet record answers neither alert, so it is the passing of the step that clears the flags,
// not an answer using them up.
TEST_F(OpponentTest, AnAlertLivesForOneOpponentFrame) {
    Build();
    ai->aiParam = Quiet();
    Combo(*ai);
    Strong(*ai);
    Step();
    EXPECT_FALSE(ai->alertAtkCombo);
    EXPECT_FALSE(ai->alertAtkStrong);
}

struct RangeCase {
    TaskIndex task;
    float gap;
    StateID pendingTo;  // the delayed change's target; NullStateID: it walks instead
    // Seconds expected in mCurrentDelay; not compared in the rows that walk.
    float delay;
};

class StrikingRange : public OpponentTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(StrikingRange, InsideTheRangeTheStrikeIsDelayedAtTheEdgeItWalks) {
    const RangeCase& c = GetParam();
    Build();
    AIParam p = Quiet();
    // Lies above the combo's limit so that the limit shows: the combo row expects 0.5 while the
    // counter and the strong attack keep the full 0.9. With the 0.2 of Quiet() all three would
    // look alike.
    p.action_delay = 0.9f;  // a combo waits at most 0.5 s
    ai->aiParam = p;
    Place(c.gap);
    ai->ChangeTask(c.task);
    ai->IdleStateThinking();
    // A walking row ends here, as the checks further down read pendingState, which is set only
    // when a change is waiting.
    if (c.pendingTo == StateID::NullStateID) {
        EXPECT_FALSE(ai->isChangingState);
        EXPECT_EQ(npc->stateID(), StateID::MoveStateID);
        return;
    }
    ASSERT_TRUE(ai->isChangingState);
    ASSERT_NE(ai->pendingState, nullptr);
    EXPECT_EQ(ai->pendingState->ID(), c.pendingTo);
    EXPECT_FLOAT_EQ(ai->mCurrentDelay, c.delay);
    // Deciding to strike does not change the state yet; the computer stays idle until the delay
    // has run out.
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}

// Each range excludes its edge. A gap of 29.5 starts the combo or the counter and 30 walks; for
// the strong attack the same holds at 119.5 and 120.
INSTANTIATE_TEST_SUITE_P(Ranges, StrikingRange,
                         ::testing::Values(RangeCase{T::WantToAtk, 29.5f, S::AtkComboStateID, 0.5f},
                                           RangeCase{T::WantToAtk, 30, S::NullStateID, 0},
                                           RangeCase{T::WantToCounter, 29.5f, S::CounterStateID, 0.9f},
                                           RangeCase{T::WantToCounter, 30, S::NullStateID, 0},
                                           RangeCase{T::WantToStrongAtk, 119.5f, S::SuperMoveStateID, 0.9f},
                                           RangeCase{T::WantToStrongAtk, 120, S::NullStateID, 0}));

TEST_F(OpponentTest, TheMovingComputerStopsAtMeleeRangeAndStrikesAtOnce) {
    Build();
    ai->aiParam = Quiet();
    Place(200);
    ai->ForceChangeTask(TaskIndex::WantToAtk);
    Step(200);  // it walks in and swings
    // The tally is read rather than the state, because a swing may already be over by the 200th
    // frame.
    EXPECT_TRUE(npc->tally.combo >= 1) << "state " << ToString(npc->stateID());
}

struct SwingCase {
    const char* name;
    // Counts from 0 and selects the entry of atkComboState; the pending step is looked up at this
    // index plus one, so a row for the last swing, 3, must expect nothing pending.
    int comboIndex;
    // Both false means the swing missed.
    bool hit, guarded;
    int AIParam::*rate;
    int value;
    StateID now;        // the state right after the thinking
    StateID pendingTo;  // NullStateID: nothing pending
    float delay;
    TaskIndex task;
};

class SwingFollowUp : public OpponentTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingFollowUp, TheNextStepFollowsTheSwingsOutcome) {
    const SwingCase& c = GetParam();
    Build();
    AIParam p = Quiet();
    p.*c.rate = c.value;
    ai->aiParam = p;
    Place(20);
    npc->ChangeState(npc->atkComboState[size_t(c.comboIndex)].get());
    ai->ChangeTask(TaskIndex::WantToAtk);
    ai->AtkComboThinking(c.comboIndex, c.hit, c.guarded);
    EXPECT_EQ(npc->stateID(), c.now) << c.name;
    EXPECT_EQ(ai->currentTask, c.task) << c.name;
    if (c.pendingTo == StateID::NullStateID) {
        EXPECT_FALSE(ai->isChangingState) << c.name;
    } else {
        ASSERT_TRUE(ai->isChangingState) << c.name;
        // Compared by pointer, since the combo's steps share AtkComboStateID and the ID could not
        // tell which step is waiting.
        EXPECT_EQ(ai->pendingState, npc->atkComboState[size_t(c.comboIndex + 1)].get()) << c.name;
        EXPECT_FLOAT_EQ(ai->mCurrentDelay, c.delay) << c.name;
    }
}

// A landed swing goes on even with stop_atk_rate at 100, so that rate counts only after a miss.
// After a guarded swing counter_block_rate decides: 100 drops to idle with a strong attack as the
// task, 0 queues the next step after 0.05 s. A miss that goes on waits 0.1 s. The last swing
// clears the task and leaves the state to play out.
INSTANTIATE_TEST_SUITE_P(
    Swings, SwingFollowUp,
    ::testing::Values(SwingCase{"landed: the next at once", 0, true, false, &AIParam::stop_atk_rate, 100,
                                S::AtkComboStateID, S::NullStateID, 0, T::WantToAtk},
                      SwingCase{"guarded: a strong attack", 1, false, true, &AIParam::counter_block_rate, 100,
                                S::IdleStateID, S::NullStateID, 0, T::WantToStrongAtk},
                      SwingCase{"guarded: the next shortly", 1, false, true, &AIParam::counter_block_rate, 0,
                                S::AtkComboStateID, S::AtkComboStateID, 0.05f, T::WantToAtk},
                      SwingCase{"missed: stop", 2, false, false, &AIParam::stop_atk_rate, 100, S::IdleStateID,
                                S::NullStateID, 0, T::None},
                      SwingCase{"missed: the next a little later", 2, false, false, &AIParam::stop_atk_rate,
                                0, S::AtkComboStateID, S::AtkComboStateID, 0.1f, T::WantToAtk},
                      SwingCase{"the last swing: the task is done", 3, true, false,
                                &AIParam::dash_atk_combo_rate, 100, S::AtkComboStateID, S::NullStateID, 0,
                                T::None}));

// A delayed change counted in 0.05 s steps, stopped by a hit with nothing left behind.
TEST_F(OpponentTest, ADelayedChangeFiresAfterItsStepsAndAHitStopsItWithoutShorteningTheNext) {
    Build();
    ai->aiParam = Quiet();  // action_delay 0.2
    Place(60);
    ai->ChangeTask(TaskIndex::WantToStrongAtk);
    ai->IdleStateThinking();
    ASSERT_TRUE(ai->isChangingState);
    int frames = 0;
    // The limit of 60 turns a change that never fires into a failed check instead of an endless
    // loop.
    while (npc->stateID() != StateID::SuperMoveStateID && frames < 60) {
        Step();
        ++frames;
    }
    // Four steps of 0.05 s at three frames each make 12 frames; the upper bound leaves four more
    // for where the steps fall.
    EXPECT_GE(frames, 12) << "0.2 s of steps";
    EXPECT_LE(frames, 16);

    // The second round sets up the same 0.2 s delay, this time to be broken off halfway.
    ai->EndCurrentTask();
    Place(60);
    ai->ChangeTask(TaskIndex::WantToStrongAtk);
    ai->IdleStateThinking();
    ASSERT_TRUE(ai->isChangingState);
    Step(6);  // 0.1 s in
    const HitData* hit = player->GetHitData(HitDataIndexName::ATK_COMBO_1);
    ASSERT_NE(hit, nullptr);
    // Handing the player's own hit data straight to the computer lands the hit on an exact frame,
    // with no need for a swing to connect.
    npc->OnGetHit(*hit, npc->gameObject().position());
    EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
    EXPECT_FALSE(ai->isChangingState);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    EXPECT_LT(ai->mCurrentDelay, 0.0f) << "no remainder left to shorten the next delay";
    // About 6 of the 12 frames were left when the hit came, so a change that had survived would
    // fire well within these 30.
    for (int f = 0; f < 30; ++f) {
        Step();
        ASSERT_NE(npc->stateID(), StateID::SuperMoveStateID) << "the stopped change fired at frame " << f;
    }
    ai->ChangeTask(TaskIndex::WantToStrongAtk);
    // The hit left the computer in a hit state, so it is put back to idle and both are placed
    // afresh before the third delay is measured.
    npc->ChangeState(npc->idleState.get());
    Place(60);
    ai->IdleStateThinking();
    EXPECT_FLOAT_EQ(ai->mCurrentDelay, 0.2f) << "the next delay is whole";
}

TEST_F(OpponentTest, APendingChangeDiesWithTheFightTheWinnerDoesNotStrikeTheFallen) {
    Build();
    ai->aiParam = Quiet();
    Place(20);
    ai->ChangeTask(TaskIndex::WantToAtk);
    ai->IdleStateThinking();
    ASSERT_TRUE(ai->isChangingState);
    // The win state is entered inside this call, before any step, and entering it must already
    // have dropped the waiting strike.
    player->SetHP(0);
    EXPECT_EQ(npc->currentState, npc->winState.get());
    EXPECT_FALSE(ai->isChangingState);
    // A second is five times the 0.2 s delay, so a strike still waiting would have shown in the
    // tally.
    Step(60);
    EXPECT_EQ(npc->currentState, npc->winState.get());
    EXPECT_EQ(npc->tally.combo, 0);
}

struct QuietCase {
    const char* name;
    float gap;
    float ki;  // below 0: the maximum plus what a charge overshoots by
    bool playerAtMax;
    TaskIndex expected;
};

class EveryRateZero : public OpponentTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(EveryRateZero, OnlyLowKiFarAwayOrAFullOneBehindAMaxedPlayerPicksATask) {
    const QuietCase& c = GetParam();
    Build();
    ai->aiParam = Quiet();
    Place(c.gap);
    // A row's -1 becomes maxKI + 0.3, so the test for full KI has to accept values above the
    // maximum and not only the exact one.
    npc->SetKI(c.ki < 0 ? npc->maxKI + 0.3f : c.ki);
    // Levels count from 0, so the top one is the size less one; it is set directly, without
    // playing a transformation.
    if (c.playerAtMax) player->currentPowerLevel = int32_t(player->levelPowerInfo.size()) - 1;
    // Without a level left to gain, the row that expects a transformation could not hold.
    ASSERT_FALSE(npc->isMaxPowerLevel());
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, c.expected) << c.name;
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID) << "a new task waits for the next frame";
}

// Charging needs both conditions: a KI of 20 charges at a gap of 200 but not at 20, and at 200 a
// KI of 50 does not charge. The two full-KI rows differ only in the player's level, which alone
// decides the transformation.
INSTANTIATE_TEST_SUITE_P(
    NewTask, EveryRateZero,
    ::testing::Values(QuietCase{"far with low KI charges", 200, 20, false, T::WantToChargeEnergy},
                      QuietCase{"far with KI enough does nothing", 200, 50, false, T::None},
                      QuietCase{"near with low KI does nothing", 20, 20, false, T::None},
                      QuietCase{"full KI past the maximum, player maxed: transform", 20, -1, true,
                                T::WantToTransform},
                      QuietCase{"full KI, player not maxed: nothing", 20, -1, false, T::None}));

// The rates are chances per choice: a choice of nothing holds the idle computer for its
// record's action delay, so a low rate makes a move rare instead of a few frames late.
TEST_F(OpponentTest, AChoiceOfNothingWaitsTheActionDelayBeforeTheNext) {
    Build();
    ai->aiParam = Quiet();  // action_delay 0.2
    Place(200);
    // The same gap and KI as the row above that picks nothing, so the first choice is sure to be
    // empty.
    npc->SetKI(50);
    ai->IdleStateThinking();
    ASSERT_EQ(ai->currentTask, TaskIndex::None);
    npc->SetKI(10);  // now it would charge
    int frames = 0;
    // Charging is possible from the first of these frames, so every frame counted here is due to
    // the wait alone.
    while (ai->currentTask == TaskIndex::None && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToChargeEnergy);
    EXPECT_GE(frames, 12) << "0.2 s of waiting";
    EXPECT_LE(frames, 14);
}

struct TaskRateCase {
    const char* name;
    float gap;
    int superRate, meleeRate;
    TaskIndex expected;
};

class NewTaskOrder : public OpponentTest, public ::testing::WithParamInterface<TaskRateCase> {};

// From afar the ultimate is weighed before melee, so a record's higher melee rate does not crowd
// its higher ultimate rate out.
TEST_P(NewTaskOrder, FromAfarTheUltimateIsWeighedBeforeMelee) {
    const TaskRateCase& c = GetParam();
    Build();
    AIParam p = Quiet();
    p.super_skill_rate = c.superRate;
    p.melee_rate = c.meleeRate;
    // Makes melee turn into a combo each time, so the expected task has a single name.
    p.atk_combo_rate = 100;
    ai->aiParam = p;
    Place(c.gap);
    npc->SetKI(150);
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, c.expected) << c.name;
}

// The first and last rows have equal rates and differ only in the gap: at 200 the ultimate wins,
// at 20 it is passed over. The middle row shows that melee still gets its turn from afar once the
// ultimate's rate is 0.
INSTANTIATE_TEST_SUITE_P(
    Order, NewTaskOrder,
    ::testing::Values(TaskRateCase{"far: the ultimate first", 200, 100, 100, T::WantToUltimateMove},
                      TaskRateCase{"far without it: melee", 200, 0, 100, T::WantToAtk},
                      TaskRateCase{"near: melee, never the ultimate", 20, 100, 100, T::WantToAtk}));

struct ChargeCase {
    const char* name;
    TaskIndex task;
    // Both raises the KI past its maximum and is passed to the thinking as its argument, so the
    // two agree.
    bool fullKi;
    StateID expected;
    TaskIndex taskAfter;
    int transforms;
};

class ChargePurpose : public OpponentTest, public ::testing::WithParamInterface<ChargeCase> {};

// A charge ends in what it was for; only a plain one gives way to melee as the player comes near.
TEST_P(ChargePurpose, AChargeEndsInWhatItWasFor) {
    const ChargeCase& c = GetParam();
    Build();
    AIParam p = Quiet();
    p.melee_rate = 100;  // a plain charge near the player turns to melee
    p.atk_combo_rate = 100;
    ai->aiParam = p;
    Place(50);  // inside the defend-move range
    ASSERT_FALSE(npc->isMaxPowerLevel());
    npc->SetKI(20);
    npc->ChangeState(npc->chargeEnergyState.get());  // entered below full KI: no transformation yet
    if (c.fullKi) npc->SetKI(npc->maxKI + 0.3f);
    ai->ChangeTask(c.task);
    ai->ChargeEnergyStateThinking(c.fullKi);
    EXPECT_EQ(npc->stateID(), c.expected) << c.name;
    EXPECT_EQ(ai->currentTask, c.taskAfter) << c.name;
    EXPECT_EQ(npc->tally.transform, c.transforms) << c.name;
}

// The melee rate is 100 in every row, so the two that keep charging on low KI show that their task
// outranks melee, while the plain charge gives way. A transformation happens within the charge
// state and is counted once; the ultimate keeps its task after the launch.
INSTANTIATE_TEST_SUITE_P(
    Charges, ChargePurpose,
    ::testing::Values(
        ChargeCase{"full KI for a transformation: transforms, task done", T::WantToTransform, true,
                   S::ChargeEnergyStateID, T::None, 1},
        ChargeCase{"full KI for nothing more: idle", T::WantToChargeEnergy, true, S::IdleStateID, T::None, 0},
        ChargeCase{"full KI for the ultimate: launches it", T::WantToUltimateMove, true,
                   S::UltimateMoveStateID, T::WantToUltimateMove, 0},
        ChargeCase{"low KI for the ultimate: keeps charging near the player", T::WantToUltimateMove, false,
                   S::ChargeEnergyStateID, T::WantToUltimateMove, 0},
        ChargeCase{"low KI for a transformation: keeps charging", T::WantToTransform, false,
                   S::ChargeEnergyStateID, T::WantToTransform, 0},
        ChargeCase{"a plain charge near the player: melee", T::WantToChargeEnergy, false, S::IdleStateID,
                   T::WantToAtk, 0}));

TEST_F(OpponentTest, TheTrainingOpponentOfTheRealGameNeverLeavesIdle) {
    Build(GameDifficult::MEDIUM, SandboxRules::Training);
    ai->actsInTraining = false;
    ai->aiParam = Quiet();
    Place(200);
    // The same gap and KI make an acting computer choose a charge, so two seconds of idling are
    // down to actsInTraining being false.
    npc->SetKI(10);  // would charge
    Step(120);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

TEST_F(OpponentTest, ATutorialOpponentStrikesOnlyWithCombosAndStopsAfterEverySwing) {
    Build();
    TestRules rules;
    rules.tutorial = true;
    // The computer holds a pointer to the local rules, so the calls that depend on them belong
    // inside this test.
    npc->rules = &rules;
    AIParam p = Quiet();
    p.melee_rate = 100;
    p.atk_strong_rate = 100;  // would always be a strong attack
    ai->aiParam = p;
    EXPECT_EQ(ai->ChooseMeleeTask(), TaskIndex::WantToAtk);
    // Even a forced strong attack becomes a combo, so the tutorial's limit covers tasks set from
    // outside as well as chosen ones.
    ai->ForceChangeTask(TaskIndex::WantToStrongAtk);
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToAtk);
    npc->ChangeState(npc->atkComboState[0].get());
    // A landed first swing, which outside a tutorial goes straight on to the next, here returns to
    // idle and drops the task.
    ai->AtkComboThinking(0, true, false);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    // Most idle frames of a tutorial pick nothing at all.
    Place(20);
    int picked = 0;
    for (int i = 0; i < 400; ++i) {
        // Clearing the task first makes each of the 400 rounds a fresh choice. The bounds accept
        // between 6 and 44 picks, roughly 1.5 to 11 percent, even with a melee rate of 100.
        ai->CompleteTask();
        ai->IdleStateThinking();
        picked += ai->currentTask != TaskIndex::None ? 1 : 0;
    }
    EXPECT_GT(picked, 5);
    EXPECT_LT(picked, 45);
}

TEST_F(OpponentTest, TheGuardOnlyGrowsAndEndsTheTaskWhenItRunsOut) {
    Build();
    ai->aiParam = Quiet();
    block().SetBlockTime(1.5f);
    block().SetBlockTime(0.4f);
    EXPECT_FLOAT_EQ(block().blockTime, 1.5f);
    npc->ChangeState(npc->blockState.get());
    // 1.4 s is short of the 1.5 s guard but far beyond 0.4 s, so still guarding here proves that
    // the shorter time was ignored; the next 0.2 s bring the total to 1.6 s and end it.
    StepSeconds(1.4f);
    EXPECT_EQ(npc->stateID(), StateID::BlockStateID);
    StepSeconds(0.2f);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}

}  // namespace
}  // namespace opponent_test
