// The computer's ultimate moves: each kind entered for its task, charging open to the teleport
// attack, launching, ending by time and by the projectile's report with the task done; a hit in
// the charge phase; the kind rebuilt on a power-up; its own pushes in a locked contest, with no
// push button on its account; and a contest of charged beams against the player, won by the side
// that pushes more often.
#include <algorithm>
#include <typeindex>
#include <vector>

#include "fighter/IBattleEvents.h"
#include "opponent/OpponentFixture.h"
#include "opponent/states/NPCUltimateStates.h"
#include "platform/core/World.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/BaseSkill.h"
#include "skills/projectiles/KiBeam.h"

namespace opponent_test {
namespace {

using bx::InputButton;

struct PushButtonHud : IBattleHud {
    std::vector<bool> shown;  // every ShowPushButton call
    void ShowPushButton(bool show) override { shown.push_back(show); }
    int Shows() const { return int(std::count(shown.begin(), shown.end(), true)); }
};

// The numbers of the kind a level names, read from its record.
struct Times {
    float kiCost = 0, chargeTime = 0, endTime = 0, timeCreate = 0;
};
Times TimesOf(const CharacterInfo& level) {
    const auto of = [](const auto& r) {
        return Times{r.kiCost, r.chargeEnergyTime, r.endTime, r.projectile.timeCreate};
    };
    if (level.ultimateCustom == "S1") return of(level.ultimateMoveS1Data);
    if (level.ultimateCustom == "S2") return of(level.ultimateMoveS2Data);
    if (level.ultimateCustom == "S3") return of(level.ultimateMoveS3Data);
    return of(level.ultimateMoveData);
}

constexpr float kFrame = 1.0f / 60.0f;

struct Kind {
    const char* name;
    const char* fighter;  // whose first level uses the kind
    const char* ultimateCustom;
};
const Kind kKinds[] = {{"Default", "JORUN", ""},
                       {"ChargedBeam", "FROXA", "S1"},
                       {"Barrage", "DIPRA", "S2"},
                       {"Ring", "DARO", "S3"}};

class NpcUltimate : public OpponentTest {
protected:
    void BuildWith(const char* npcFighter, SandboxRules rules = SandboxRules::Arcade,
                   const char* playerFighter = "DARO") {
        ASSERT_NO_FATAL_FAILURE(Build(GameDifficult::MEDIUM, rules, npcFighter, playerFighter));
        ai->aiParam = Quiet();
        player->battleHud = &hud;
        npc->battleHud = &hud;
        Place(120);
        times = TimesOf(*npc->currentPowerData());
    }
    PlayerUltimateMoveState& ultimate() {
        return *dynamic_cast<PlayerUltimateMoveState*>(npc->ultimateMoveState.get());
    }
    // The AI's task, with KI exactly the cost: the idle thinking enters the move on the next frame.
    void Launch() {
        npc->SetKI(times.kiCost);
        ai->ChangeTask(TaskIndex::WantToUltimateMove);
        Step();
        ASSERT_EQ(npc->stateID(), StateID::UltimateMoveStateID);
    }
    // The player out of the way of the move, once it has taken aim (an S1 beam aims on the move's
    // first frame): behind the computer's back.
    void PlayerBehind() {
        const bx::Vec3 at = npc->gameObject().position();
        player->gameObject().SetPosition({at.x + 100, at.y, 0});
    }
    // The computer's projectiles that are out and flying.
    int Flying() {
        int n = 0;
        for (bx::Component* c : world().components()) {
            auto* skill = dynamic_cast<BaseSkill*>(c);
            n += skill && skill->owner == npc && skill->gameObject().activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
    void Report(bool end, bool locked, bool lost) {
        SuperSkillReloadParam report(end, locked, lost);
        npc->currentState->ReloadState(&report);
    }

    PushButtonHud hud;
    Times times;
};

// ---- Every kind ---------------------------------------------------------------------------------

class EveryNpcKind : public NpcUltimate, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryNpcKind, ItsTaskStartsItItChargesOpenLaunchesAndEndsByTimeWithTheTaskDone) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(GetParam().fighter));
    ASSERT_EQ(npc->currentPowerData()->ultimateCustom, GetParam().ultimateCustom);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FLOAT_EQ(npc->KI(), 0) << "KI exactly the cost is enough and is spent";
    EXPECT_EQ(npc->tally.ultimate, 1);
    Step();
    PlayerBehind();
    EXPECT_TRUE(npc->canBeDashAtk) << "open to the teleport attack from the first frame";
    while (ultimate()._runStateTime < times.chargeTime) {
        ASSERT_TRUE(npc->canBeDashAtk) << "at " << ultimate()._runStateTime << " s";
        Step();
    }
    Step();
    EXPECT_FALSE(npc->canBeDashAtk);

    int launched = 0;
    TaskIndex taskAtEnd = TaskIndex::WantToUltimateMove;
    for (int i = 0; i < int((times.endTime + 1) * 60) && npc->stateID() == StateID::UltimateMoveStateID;
         ++i) {
        Step();
        launched = std::max(launched, Flying());
        taskAtEnd = ai->currentTask;
    }
    EXPECT_GT(launched, 0) << "nothing was launched";
    ASSERT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_GT(ultimate()._runStateTime, times.endTime);
    EXPECT_LT(ultimate()._runStateTime, times.endTime + 2 * kFrame);
    EXPECT_EQ(taskAtEnd, TaskIndex::None) << "the exit completes the task";
    EXPECT_FALSE(npc->canBeDashAtk);
    EXPECT_TRUE(hud.shown.empty());
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_P(EveryNpcKind, TheProjectilesReportOfItsEndReturnsToIdleWithTheTaskDone) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(GetParam().fighter));
    ASSERT_NO_FATAL_FAILURE(Launch());
    Step();
    PlayerBehind();
    while (ultimate()._runStateTime <= times.timeCreate + 2 * kFrame) Step();
    ASSERT_EQ(npc->stateID(), StateID::UltimateMoveStateID);
    Report(/*end=*/true, false, false);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    EXPECT_FALSE(npc->canBeDashAtk);
}

TEST_P(EveryNpcKind, AHitDuringTheChargePhaseLeavesItClosedAndWithoutATask) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(GetParam().fighter));
    ASSERT_NO_FATAL_FAILURE(Launch());
    Step();
    ASSERT_TRUE(npc->canBeDashAtk);
    npc->OnGetHit(*player->GetHitData(HitDataIndexName::ATK_COMBO_1), player->gameObject().position());
    EXPECT_EQ(npc->stateID(), StateID::HitNormalStateID);
    EXPECT_FALSE(npc->canBeDashAtk);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
}

// A lock reported to the beam kinds: the computer pushes by itself, at intervals drawn anew, each
// below 0.4 s, without a button and without showing one.
class BeamNpcKind : public NpcUltimate, public ::testing::WithParamInterface<Kind> {};

TEST_P(BeamNpcKind, InALockItPushesByItselfAtIntervalsBelowFourTenths) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(GetParam().fighter));
    ASSERT_NO_FATAL_FAILURE(Launch());
    Step();
    PlayerBehind();
    while (ultimate()._runStateTime <= times.timeCreate + 2 * kFrame) Step();
    auto* beam = dynamic_cast<KiBeam*>(ultimate().superSkill);
    ASSERT_NE(beam, nullptr) << "a beam kind launches a growing beam";
    Report(false, /*locked=*/true, false);
    ASSERT_TRUE(ultimate().hitUltimateMove);
    const auto* twin = dynamic_cast<const NPCBeamUltimateTwin<PlayerUltimateMoveState>*>(&ultimate());
    const auto* twinS1 = dynamic_cast<const NPCBeamUltimateTwin<PlayerUltimateMoveS1State>*>(&ultimate());
    ASSERT_TRUE(twin || twinS1);
    const auto countdown = [&] { return twin ? twin->_pushUltimateMoveSpd : twinS1->_pushUltimateMoveSpd; };

    std::vector<int> gaps;  // frames between two pushes
    int sinceLast = 0;
    float speed = beam->currentSpeed;
    for (int i = 0; i < 5 * 60; ++i) {
        Step();
        ++sinceLast;
        if (beam->currentSpeed > speed) {
            gaps.push_back(sinceLast);
            sinceLast = 0;
            EXPECT_GE(countdown(), 0);
            EXPECT_LT(countdown(), 0.4f) << "the interval drawn after push " << gaps.size();
        }
        speed = beam->currentSpeed;
    }
    ASSERT_EQ(npc->stateID(), StateID::UltimateMoveStateID) << "a lock outlasts endTime";
    ASSERT_GE(gaps.size(), 10u) << "about five pushes a second";
    // After a push the countdown takes at most 0.4 s of frames plus the one that finds it spent.
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_LE(gaps[i], 25) << "push " << i;
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), *std::min_element(gaps.begin(), gaps.end()))
        << "each interval is drawn anew";
    EXPECT_EQ(hud.Shows(), 0) << "the computer's lock shows no push button";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryNpcKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Kinds, BeamNpcKind, ::testing::Values(kKinds[0], kKinds[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The kind follows the power level -----------------------------------------------------------

// "Daro UT" names all four kinds on its four levels: S2, S3, the default, S1.
TEST_F(NpcUltimate, EachPowerUpRebuildsTheMoveOfTheKindTheNewLevelNames) {
    ASSERT_NO_FATAL_FAILURE(Build(GameDifficult::MEDIUM, SandboxRules::Arcade, "DARO UT"));
    const std::type_index kinds[] = {typeid(NPCUltimateMoveS2State), typeid(NPCUltimateMoveS3State),
                                     typeid(NPCUltimateMoveState), typeid(NPCUltimateMoveS1State)};
    ASSERT_EQ(npc->levelPowerInfo.size(), 4u);
    for (size_t level = 0; level < 4; ++level) {
        if (level > 0) npc->PowerUpLevel();
        BasicState& move = *npc->ultimateMoveState;
        EXPECT_EQ(std::type_index(typeid(move)), kinds[level]) << "level " << level + 1;
        const float cost = TimesOf(*npc->currentPowerData()).kiCost;
        npc->SetKI(cost);
        EXPECT_TRUE(move.CanEnterState()) << "level " << level + 1 << " reads its own record";
        npc->SetKI(cost - 1);
        EXPECT_FALSE(move.CanEnterState()) << "level " << level + 1;
    }
}

// ---- A contest against the player ---------------------------------------------------------------

struct ContestCase {
    const char* name;
    uint32_t tapEvery;  // frames between the player's taps
    bool playerWins;
};

class ChargedBeamContest : public NpcUltimate, public ::testing::WithParamInterface<ContestCase> {};

// Both fighters FROXA, so both charged beams grow and push alike: only the rate of pushes decides.
TEST_P(ChargedBeamContest, TheSideThatPushesMoreOftenWins) {
    const ContestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith("FROXA", SandboxRules::Training, "FROXA"));
    ASSERT_EQ(player->currentPowerData()->ultimateCustom, "S1");
    Place(200);
    bx::ScriptedInput& keys = sandbox.controls->script;
    keys.Press(0, InputButton::CHARGE);
    keys.Tap(4, InputButton::KI);
    keys.Release(6, InputButton::CHARGE);
    for (uint32_t f = 10; f < 60 * 30; f += c.tapEvery) keys.Tap(f, InputButton::SCREEN_TAB);
    sandbox.controls->UseScript();
    player->SetKI(player->maxKI - 1);  // at full KI the charge would transform instead
    for (int i = 0; i < 10 && player->stateID() != StateID::UltimateMoveStateID; ++i) Step();
    ASSERT_EQ(player->stateID(), StateID::UltimateMoveStateID);
    npc->SetKI(times.kiCost);
    ai->ChangeTask(TaskIndex::WantToUltimateMove);

    bool locked = false;
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        locked = locked || (npc->stateID() == StateID::UltimateMoveStateID && ultimate().hitUltimateMove);
        if (player->lastHitTaken.index == HitDataIndexName::ULTIMATE_MOVE_LOSE ||
            npc->lastHitTaken.index == HitDataIndexName::ULTIMATE_MOVE_LOSE)
            break;
    }
    ASSERT_TRUE(locked) << "the beams never locked";
    const bool playerLost = player->lastHitTaken.index == HitDataIndexName::ULTIMATE_MOVE_LOSE;
    const bool npcLost = npc->lastHitTaken.index == HitDataIndexName::ULTIMATE_MOVE_LOSE;
    ASSERT_NE(playerLost, npcLost) << "one side, and only one, loses the contest";
    EXPECT_EQ(npcLost, c.playerWins);
    EXPECT_EQ(hud.Shows(), 1) << "the player's lock shows the push button; the computer's does not";
}

INSTANTIATE_TEST_SUITE_P(TapRates, ChargedBeamContest,
                         ::testing::Values(ContestCase{"FastTaps", 3, true},
                                           ContestCase{"SlowTaps", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace opponent_test
