// The player fighter's state objects: made through the factory, reloaded with each level, run
// once per frame after the controls are read, and every switch reported to the opponent.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Preferences.h"

namespace player_test {
namespace {

TEST_F(PlayerTest, EveryStateIsMadeOnceWithTheFourComboStepsInTheirSlots) {
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    // The combo index passed to the factory must equal the slot the state ends up in. The array
    // has further slots, and those checked after the loop stay empty.
    for (int i = 0; i < 4; ++i) {
        const RecordingState* step = Recorded(player_->atkComboState[static_cast<size_t>(i)]);
        ASSERT_NE(step, nullptr) << i;
        EXPECT_EQ(step->comboIndex, i);
    }
    EXPECT_EQ(player_->atkComboState[4], nullptr);
    EXPECT_EQ(player_->atkComboState[5], nullptr);
    EXPECT_EQ(Recorded(player_->idleState)->name, "idle");
    EXPECT_EQ(Recorded(player_->winState)->name, "win");
    // Set-up ends in a state of its own, not in one of the fight's states.
    EXPECT_EQ(player_->stateID(), StateID::NullStateID);
    EXPECT_EQ(player_->currentState->ID(), StateID::NullStateID);
}

// Nothing is registered with the factory here. The fighter still gets an object for the state,
// with NullStateID, so code that switches states needs no null check.
TEST_F(PlayerTest, KindsWithNoStateWrittenYetAreNullStates) {
    player_->InitFighter({Level(1000)});
    ASSERT_NE(player_->dashState, nullptr);
    EXPECT_EQ(player_->dashState->ID(), StateID::NullStateID);
    player_->StartFight();  // switching into them works
    EXPECT_EQ(opponent_->told, (std::vector<StateID>{StateID::NullStateID}));
}

TEST_F(PlayerTest, LevelDataIsLoadedIntoTheStatesThatReadItInOrder) {
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    // Eleven loads are expected. Block, charge, the hit reactions, dead and win do not appear, so
    // set-up never asks them to load level data. The ultimate comes last, which the power-up test
    // below relies on.
    EXPECT_EQ(log_, (std::vector<std::string>{"idle load", "move load", "combo0 load", "combo1 load",
                                              "combo2 load", "combo3 load", "dash load", "superMove load",
                                              "counter load", "normalMove load", "ultimate load"}));
}

struct UltimateCase {
    const char* ultimateCustom;
    const char* state;
};

class PlayerUltimateKind : public PlayerTest, public ::testing::WithParamInterface<UltimateCase> {};

// The level's ultimateCustom text is matched exactly, case included. "S1", "S2" and "S3" pick
// their own kinds, while an empty text, "s1" and "S4" all fall back to the plain ultimate.
TEST_P(PlayerUltimateKind, TheLevelNamesTheUltimateKind) {
    RecordEveryState();
    player_->InitFighter({Level(1000, 100, "a", GetParam().ultimateCustom)});
    EXPECT_EQ(Recorded(player_->ultimateMoveState)->name, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerUltimateKind,
                         ::testing::Values(UltimateCase{"S1", "ultS1"}, UltimateCase{"S2", "ultS2"},
                                           UltimateCase{"S3", "ultS3"}, UltimateCase{"", "ultimate"},
                                           UltimateCase{"s1", "ultimate"}, UltimateCase{"S4", "ultimate"}));

TEST_F(PlayerTest, PowerUpReplacesOnlyTheUltimateStateAndReloadsTheStates) {
    RecordEveryState();
    player_->InitFighter({Level(1000, 100, "a", ""), Level(1500, 100, "b", "S3")});
    // The raw pointer is kept to compare identity: after the power-up the idle state must be the
    // same object, not a new one of the same kind.
    const BasicState* idle = player_->idleState.get();
    log_.clear();
    player_->PowerUpLevel();
    EXPECT_EQ(player_->idleState.get(), idle);
    EXPECT_EQ(Recorded(player_->ultimateMoveState)->name, "ultS3");
    // The same eleven states load as at set-up, with the new ultimate in the last place, so the
    // replacement has to happen before the reload.
    EXPECT_EQ(log_.size(), 11u);
    EXPECT_EQ(log_.back(), "ultS3 load");
}

TEST_F(PlayerTest, UltimateReplacedWhileRunningStaysUsableUntilItIsLeft) {
    RecordEveryState();
    player_->InitFighter({Level(1000, 100, "a", ""), Level(1500, 100, "b", "S1")});
    player_->StartFight();
    player_->ChangeState(player_->ultimateMoveState.get());
    // The running ultimate is replaced in its slot while currentState still points to the old
    // object. Were the old one destroyed right away, the next ChangeState would call ExitState on
    // freed memory.
    player_->PowerUpLevel();
    log_.clear();
    player_->ChangeState(player_->idleState.get());  // exits the old object: must still exist
    // The exit line reads "ultimate", not "ultS1", which proves that the old object was the one
    // being left.
    EXPECT_EQ(log_, (std::vector<std::string>{"ultimate exit", "idle enter"}));
}

TEST_F(PlayerTest, EverySwitchIsReportedToTheOpponentAfterEnteringTheNewState) {
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    log_.clear();
    player_->StartFight();
    player_->ChangeState(player_->blockState.get());
    player_->ChangeState(player_->atkComboState[2].get());
    EXPECT_EQ(opponent_->told,
              (std::vector<StateID>{StateID::IdleStateID, StateID::BlockStateID, StateID::AtkComboStateID}));
    // The log opens with "idle enter" and no exit before it, because the state that set-up ends in
    // is not a recording one. Each later switch exits the old state before entering the new.
    EXPECT_EQ(log_, (std::vector<std::string>{"idle enter", "idle exit", "block enter", "block exit",
                                              "combo2 enter"}));
}

TEST_F(PlayerTest, DeathLetsTheOpponentWinEntersTheDeadStateAndIgnoresLaterSwitches) {
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    player_->StartFight();
    log_.clear();
    // Setting HP to 0 is enough to trigger everything: the opponent's win, the dead state and the
    // HUD update. No separate call reports the death.
    player_->SetHP(0);
    EXPECT_EQ(opponent_->wins, 1);
    EXPECT_TRUE(player_->isDead());
    EXPECT_EQ(player_->currentState, player_->deadState.get());
    EXPECT_EQ(hud_.hp, 0);
    // Both calls are made on a dead fighter and must leave no trace. The log at the end holds only
    // the one exit and the one enter caused by the death.
    player_->ChangeState(player_->idleState.get());
    player_->OnWin();
    EXPECT_EQ(player_->currentState, player_->deadState.get());
    EXPECT_EQ(log_, (std::vector<std::string>{"idle exit", "dead enter"}));
}

TEST_F(PlayerTest, WinningSwitchesToTheWinState) {
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    player_->StartFight();
    player_->OnWin();
    // Compared by pointer, since in these tests the win and dead states carry the same NullStateID
    // and an ID check could not tell them apart.
    EXPECT_EQ(player_->currentState, player_->winState.get());
    EXPECT_EQ(opponent_->told.back(), StateID::NullStateID);
}

TEST_F(PlayerTest, EachFrameReadsTheControlsThenStepsThenChecksTheState) {
    bx::Input input(&bx::Preferences::Shared());
    bx::ScriptedInput script;
    // The tap falls in frame 1, the second of the two frames stepped below. The first step must
    // therefore log no attack and the second must. If the state ran before the controls were read,
    // the attack would come too late to be logged.
    script.Tap(1, bx::InputButton::ATK);
    input.AddSource(&script);
    // Attaching the input to the world makes Step advance it, so the test needs no Update call of
    // its own.
    bx::AttachInput(world(), input);
    player_->inputCtr.SetSource(&input);
    RecordEveryState();
    player_->InitFighter({Level(1000)});
    player_->StartFight();
    log_.clear();

    Step(2);

    EXPECT_EQ(log_, (std::vector<std::string>{"idle step", "idle check", "idle step attack", "idle check"}));
    input.RemoveSource(&script);
}

}  // namespace
}  // namespace player_test
