// The ultimate moves of the player's fighter: entered from the KI charge, the charge phase open to
// the teleport attack with one alert, the launch of each kind's projectiles, the end by time and by
// the projectile's report, the beam contest and its time limit, and the faults mended on the way
// (a lost contest thrown back from the enemy, a fallen fighter's charged beam, the barrage's share).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fighter/IBattleEvents.h"
#include "fighter/states/PlayerReactionStates.h"
#include "fighter/states/PlayerUltimateMoveS1State.h"
#include "fighter/states/PlayerUltimateMoveS2State.h"
#include "fighter/states/PlayerUltimateMoveS3State.h"
#include "fighter/states/PlayerUltimateMoveState.h"
#include "fighter/states/PlayerUltimateStates.h"
#include "fighter/states/StatesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/pool/Pools.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/KiBeam.h"
#include "skills/projectiles/KiBlast.h"

namespace states_test {
namespace {

// Split among the shots by integer division: a fifth is 20, and an eighth is 12 because the
// remainder is dropped.
constexpr int32_t kFinalDamage = 100;  // ULTIMATE_MOVE_0 of the test levels

// Counts what the opponent is told about the player's ultimate.
class AlertedOpponent : public Opponent {
public:
    int ultimateAlerts = 0;
    // Only counts. The opponent does not react, so nothing it does can disturb the move under
    // test.
    void AlertUltimateMove() override { ++ultimateAlerts; }
};

struct RecordingHaptics : PlayerControl::Haptics {
    // Vibration is switched on by default, so the calls the states make are seen here.
    bool on = true;
    int pulses = 0, cancels = 0;
    std::vector<float> vibrations;  // seconds of each timed vibration started
    bool vibrationOn() const override { return on; }
    void LightPulse() override { ++pulses; }
    void Vibrate(float seconds, float /*amplitude*/) override { vibrations.push_back(seconds); }
    void CancelVibration() override { ++cancels; }
};

// A component, so that the world owns it, and at the same time the interface the fighter calls.
// Keeping every call in order lets a test check that the button was shown once and then hidden.
struct PushButtonHud : bx::Component, IBattleHud {
    std::vector<bool> shown;  // every ShowPushButton call
    void ShowPushButton(bool show) override { shown.push_back(show); }
};

// The four kinds as a power level names them.
struct Kind {
    // Becomes the last part of the test's name, so it may contain only letters and digits.
    const char* name;
    const char* ultimateCustom;
    float kiCost, chargeTime, endTime;
};
// Cost, charge time and end time differ in all four kinds. Since BuildWith fills every record at
// once, a state that read another kind's record would start at the wrong cost or end at the wrong
// time.
constexpr Kind kDefault{"Default", "", 60, 0.4f, 2.0f};
constexpr Kind kS1{"ChargedBeam", "S1", 70, 0.6f, 2.2f};
constexpr Kind kS2{"Barrage", "S2", 50, 0.5f, 2.5f};
constexpr Kind kS3{"Ring", "S3", 65, 0.3f, 1.5f};

class UltimateTest : public StatesTest {
protected:
    // The reaction states are needed as well, because several tests interrupt the move with a hit
    // and expect the fighter in a hit state.
    void SetUp() override {
        StatesTest::SetUp();
        RegisterPlayerReactionStates(factory_);
        RegisterPlayerUltimateStates(factory_);
        hud_ = world().CreateObject("HUD")->AddComponent<PushButtonHud>();
    }

    // One power level carrying all four records, naming kind.ultimateCustom.
    void BuildWith(const Kind& kind) {
        CharacterInfo& level = AddLevel();
        level.ultimateCustom = kind.ultimateCustom;
        UltimateMoveData& d = level.ultimateMoveData;
        // The beam is due at 0.5 s, after the charge phase of 0.4 s and well before the end at 2
        // s.
        d.projectile = {"Skills/Ultimates/Beam", 0.5f, {9, 3, 0}, false};
        d.prepareFx = {{"Effects/Fighter/TransformAura", 0.0f, {0, 0, 0}, false}};
        // The aura starts at 0.2 s and the prepare effect at 0, so at 0.3 s both are showing and
        // the beam is not yet out.
        d.auraFx = {{"Effects/Fighter/KiAura", 0.2f, {0, 0, 0}, false}};
        d.endTime = kDefault.endTime;
        d.chargeEnergyTime = kDefault.chargeTime;
        // Each tap in a contest adds this to the beam's speed, so three taps add 120.
        d.pushSpeed = 40;
        d.kiCost = kDefault.kiCost;
        d.animationName = "Skill_Ultimate_1";
        UltimateMoveS1Data& s1 = level.ultimateMoveS1Data;
        s1.projectile = {"Skills/Ultimates/ChargedBeam", 0.6f, {9, 3, 0}, false};
        s1.endTime = kS1.endTime;
        s1.chargeEnergyTime = kS1.chargeTime;
        s1.pushSpeed = 40;
        s1.kiCost = kS1.kiCost;
        s1.animationName = "Skill_Ultimate_1";
        UltimateMoveS2Data& s2 = level.ultimateMoveS2Data;
        s2.projectile = {"Skills/Ultimates/KiBarrage", 0.5f, {8, 4, 0}, true};
        s2.endTime = kS2.endTime;
        s2.chargeEnergyTime = kS2.chargeTime;
        s2.kiCost = kS2.kiCost;
        // With these values the shots are expected at 0.5, 1.0, 1.5 and 2.0 s. The fifth would
        // fall on endTime, 2.5 s, and is not fired.
        s2.numProjectile = 5;
        s2.chargeAuraTemplate = {"Effects/Fighter/KiAura", 0, {0, 0, 0}, false};
        UltimateMoveS3Data& s3 = level.ultimateMoveS3Data;
        s3.projectile = {"Skills/Ultimates/KiBarrage", 0.3f, {0, 0, 0}, true};
        s3.endTime = kS3.endTime;
        s3.chargeEnergyTime = kS3.chargeTime;
        s3.kiCost = kS3.kiCost;
        s3.numProjectile = 8;
        const auto hit = [&](HitDataIndexName index, int32_t dame, HitType type) {
            // Appends, so records the level already holds are kept. The reference is used only
            // until the next append, which could move the list's elements.
            HitData& h = level.hitDataList.emplace_back();
            h.index = index;
            h.hitType = type;
            h.hitDirection = HitDirection::Horizontal;
            h.dame = dame;
            h.pushForce = 300;
            h.friction = 4;
            h.stunTime = 0.6f;
            h.moveTime = 0.2f;
        };
        hit(HitDataIndexName::NORMAL_MOVE, 15, HitType::Normal);
        hit(HitDataIndexName::ULTIMATE_MOVE_0, kFinalDamage, HitType::Hard);
        hit(HitDataIndexName::ULTIMATE_MOVE_1, 6, HitType::Normal);
        // The fighter's own record for losing a contest, which strikes the fighter itself. Its
        // damage of 80 differs from the other records, so a wrong lookup shows in the HP.
        hit(HitDataIndexName::ULTIMATE_MOVE_LOSE, 80, HitType::Hard);

        // Build comes after the level is complete, and the lines below need the fighter it
        // creates.
        ASSERT_NO_FATAL_FAILURE(Build(1));
        player_->haptics = &haptics_;
        player_->battleHud = hud_;
        bx::GameObject* npc = world().CreateObject("Alerted");
        npc->SetPosition({60, kGroundY});
        alerted_ = npc->AddComponent<AlertedOpponent>();
        alerted_->_oppenent = player_;
        // The link is set both ways. The player's side makes the fighter aim at this opponent and
        // send its alerts there.
        player_->_oppenent = alerted_;
    }

    // Holds CHARGE for a frame, then presses KI with exactly the move's cost.
    void Launch(float ki) {
        // Enters the charge first, because the ultimate is started from it and not from idle.
        Hold(InputButton::CHARGE);
        Step();
        ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
        // Set after the charge frame, so that charging in that frame cannot change the amount the
        // test asks for.
        player_->SetKI(ki);
        Tap(InputButton::KI);
        Step();
        // Let go only after the frame of the press. There is no further step, so after a refusal
        // the fighter is still seen in the charge.
        Let(InputButton::CHARGE);
    }

    // Works for every kind, because the states of S1, S2 and S3 derive from this class. For
    // members of one kind use kind<T>().
    PlayerUltimateMoveState& ultimate() {
        return *dynamic_cast<PlayerUltimateMoveState*>(player_->ultimateMoveState.get());
    }
    template <class T>
    T& kind() {
        // T has to be the state class of the kind given to BuildWith. For another class the cast
        // yields null, which is dereferenced here.
        return *dynamic_cast<T*>(player_->ultimateMoveState.get());
    }
    void Report(bool end, bool locked, bool lost) {
        // Stands in for the projectile's report. The parameter lives on the stack, so it is valid
        // only during the call.
        SuperSkillReloadParam report(end, locked, lost);
        player_->currentState->ReloadState(&report);
    }
    // The player's projectiles of kind T out of the pool now.
    template <class T>
    std::vector<T*> Out() {
        std::vector<T*> out;
        for (bx::Component* c : world().components()) {
            auto* skill = dynamic_cast<T*>(c);
            // The owner is part of the test on purpose: an S1 beam that is shown but not started
            // has no owner yet and is not counted.
            if (skill && skill->owner == player_ && skill->gameObject().activeInHierarchy())
                out.push_back(skill);
        }
        return out;
    }
    int StepsUntilIdle(int limit) {
        // Steps before it looks, so the result is at least 1, and -1 means the limit was reached.
        // Callers therefore check for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (state() == StateID::IdleStateID) return i;
        }
        return -1;
    }

    RecordingHaptics haptics_;
    PushButtonHud* hud_ = nullptr;
    AlertedOpponent* alerted_ = nullptr;
};

// ---- Every kind ---------------------------------------------------------------------------------

class EveryKind : public UltimateTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKind, KiExactlyTheCostStartsItOpensTheFighterOnceAndItEndsByTime) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(k));
    ASSERT_NO_FATAL_FAILURE(Launch(k.kiCost));
    ASSERT_EQ(state(), StateID::UltimateMoveStateID);
    EXPECT_FLOAT_EQ(player_->KI(), 0);
    EXPECT_EQ(animation(), Anim::ULTIMATE_SKILL);
    // Entering the move does not alert the opponent yet. That happens in the state's first own
    // frame, together with opening the fighter.
    EXPECT_EQ(alerted_->ultimateAlerts, 0);
    Step();  // the move's first frame
    EXPECT_TRUE(player_->canBeDashAtk) << "open to the teleport attack from the first frame";
    EXPECT_EQ(alerted_->ultimateAlerts, 1);

    // Open for chargeEnergyTime, then closed; told only once.
    while (ultimate()._runStateTime < k.chargeTime) {
        // Checked before every frame, so a gap of a single frame in the open phase would be
        // caught.
        ASSERT_TRUE(player_->canBeDashAtk) << "at " << ultimate()._runStateTime << " s";
        Step();
    }
    // The loop stops when the timer has reached chargeTime. One more frame lets the state act on
    // that time and close the fighter.
    Step();
    EXPECT_FALSE(player_->canBeDashAtk);
    EXPECT_EQ(alerted_->ultimateAlerts, 1);

    const int frames = StepsUntilIdle(Frames(k.endTime) + 5);
    ASSERT_GT(frames, 0) << "the move never ended";
    // The timer keeps its last value after the state is left, so it tells when the move ended.
    const float ended = ultimate()._runStateTime;
    EXPECT_GT(ended, k.endTime);
    EXPECT_LT(ended, k.endTime + 2 * kFrame);
    EXPECT_FALSE(player_->canBeDashAtk);
}

TEST_P(EveryKind, IsRefusedWithOneKiShortOfTheCost) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(k));
    // Launch does not insist that the move starts, so it also serves here, where the press has to
    // leave the fighter in the charge and alert nobody.
    ASSERT_NO_FATAL_FAILURE(Launch(k.kiCost - 1));
    EXPECT_EQ(state(), StateID::ChargeEnergyStateID);
    EXPECT_EQ(alerted_->ultimateAlerts, 0);
}

TEST_P(EveryKind, TheProjectilesReportOfItsEndReturnsToIdle) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(k));
    ASSERT_NO_FATAL_FAILURE(Launch(k.kiCost));
    // 0.8 s is also short of the earliest endTime, the ring's 1.5 s, so the return to idle is due
    // to the report and not to time.
    Step(Frames(0.8f));  // past every kind's launch
    ASSERT_EQ(state(), StateID::UltimateMoveStateID);
    Report(/*end=*/true, false, false);
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_FALSE(player_->canBeDashAtk);
}

TEST_P(EveryKind, AHitDuringTheChargePhaseEndsItAndClosesTheFighter) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(k));
    ASSERT_NO_FATAL_FAILURE(Launch(k.kiCost));
    // The fighter opens in the first frame. The hit then comes while it is open, so leaving the
    // state early has to close it too; the timed closing is never reached.
    Step();
    ASSERT_TRUE(player_->canBeDashAtk);
    player_->OnGetHit(*player_->GetHitData(HitDataIndexName::ATK_COMBO_1), alerted_->gameObject().position());
    EXPECT_EQ(state(), StateID::HitNormalStateID);
    EXPECT_FALSE(player_->canBeDashAtk);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(kDefault, kS1, kS2, kS3),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The charge phase ---------------------------------------------------------------------------

TEST_F(UltimateTest, TheOpponentMayTeleportAtTheFighterOnlyDuringTheChargePhase) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kDefault));
    PlayerControl* npc = BuildRealOpponent({60, kGroundY});
    ASSERT_NE(npc, nullptr);
    // With full KI the cost of the teleport cannot be the reason for a refusal, so the answers
    // below depend on whether the fighter is open.
    npc->SetKI(npc->maxKI);
    EXPECT_FALSE(npc->dashState->CanEnterState()) << "an idle fighter is not open";
    ASSERT_NO_FATAL_FAILURE(Launch(kDefault.kiCost));
    Step();
    EXPECT_TRUE(npc->dashState->CanEnterState());
    // Past the 0.4 s of charge but far from the end at 2 s. The move is still running, so it is
    // the closed phase that refuses the teleport.
    Step(Frames(kDefault.chargeTime) + 1);
    EXPECT_EQ(state(), StateID::UltimateMoveStateID);
    EXPECT_FALSE(npc->dashState->CanEnterState());
}

TEST_F(UltimateTest, EachVisitAlertsTheOpponentOnce) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS2));
    // The second visit has to alert again, so whatever limits the alert to one per visit must be
    // reset on entry: the count is 1 after the first visit and 2 after the second.
    for (int visit = 1; visit <= 2; ++visit) {
        ASSERT_NO_FATAL_FAILURE(Launch(kS2.kiCost));
        ASSERT_GT(StepsUntilIdle(Frames(kS2.endTime) + 5), 0);
        EXPECT_EQ(alerted_->ultimateAlerts, visit);
    }
}

// ---- The default kind ---------------------------------------------------------------------------

TEST_F(UltimateTest, TheDefaultKindShowsItsEffectsLaunchesItsBeamAndTidiesUpOnExit) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kDefault));
    ASSERT_NO_FATAL_FAILURE(Launch(kDefault.kiCost));
    // The vibration is started for longer than the 2 s of the move, so it has to be cancelled on
    // exit. The count of cancels at the end checks this.
    EXPECT_EQ(haptics_.vibrations, std::vector<float>{10.0f}) << "10000 ms while the move runs";
    Step(Frames(0.3f));
    PlayerUltimateMoveState& u = ultimate();
    EXPECT_EQ(u.prepareFxSpawn.size(), 1u);
    EXPECT_EQ(u.auraFxSpawn.size(), 1u);
    EXPECT_TRUE(Out<KiBeam>().empty());
    Step(Frames(0.3f));
    ASSERT_EQ(Out<KiBeam>().size(), 1u) << "launched after projectile.timeCreate";
    // The state keeps a pointer to the beam it launched. Taps and the contest act on the beam
    // through it.
    EXPECT_EQ(u.superSkill, Out<KiBeam>().front());
    EXPECT_TRUE(u.prepareFxSpawn.empty()) << "the prepare effects end with the launch";
    EXPECT_EQ(u.auraFxSpawn.size(), 2u) << "the aura and the kept beam";
    const float grow = Out<KiBeam>().front()->GrowDirection().x;
    // Above 0.99 means within about 8 degrees of straight right.
    EXPECT_GT(grow, 0.99f) << "toward the opponent";

    ASSERT_GT(StepsUntilIdle(Frames(kDefault.endTime)), 0);
    EXPECT_TRUE(Out<KiBeam>().empty()) << "the kept beam goes back with the state";
    EXPECT_TRUE(u.auraFxSpawn.empty());
    EXPECT_EQ(haptics_.cancels, 1);
}

TEST_F(UltimateTest, ALockedContestOutlastsEndTimePushesOnTapsAndEndsByItsReport) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kDefault));
    ASSERT_NO_FATAL_FAILURE(Launch(kDefault.kiCost));
    // The beam is due at 0.5 s, so at 0.6 s it is out and can be locked in a contest.
    Step(Frames(0.6f));
    KiBeam* beam = dynamic_cast<KiBeam*>(ultimate().superSkill);
    ASSERT_NE(beam, nullptr);
    Report(false, /*locked=*/true, false);
    EXPECT_TRUE(ultimate().hitUltimateMove);
    EXPECT_EQ(hud_->shown, std::vector<bool>{true});

    const float before = beam->currentSpeed;
    for (int i = 0; i < 3; ++i) {
        // Each tap is followed by two frames. The second has no new tap and must not push again,
        // otherwise the speed would rise by more than 3 x 40 = 120.
        Tap(InputButton::SCREEN_TAB);
        Step();
        Step();
    }
    EXPECT_FLOAT_EQ(beam->currentSpeed, before + 3 * 40) << "one push per tap";
    // Another 2 s on top of more than 0.6 s, so the timer is past endTime while the contest goes
    // on.
    Step(Frames(kDefault.endTime));
    EXPECT_EQ(state(), StateID::UltimateMoveStateID) << "a contest does not end at endTime";
    // Once a contest is locked, this report is what ends it here. Leaving the state also hides the
    // push button.
    Report(/*end=*/true, false, false);
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_EQ(hud_->shown, (std::vector<bool>{true, false}));
}

TEST_F(UltimateTest, AContestWhoseEnemyBeamVanishedEndsAtItsTimeLimit) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS1));
    ASSERT_NO_FATAL_FAILURE(Launch(kS1.kiCost));
    Step(Frames(0.7f));
    Report(false, /*locked=*/true, false);
    // No report ever comes: the partner beam is gone and the opponent stands nowhere in the way.
    const int frames = StepsUntilIdle(Frames(PlayerUltimateMoveState::kStruggleTimeLimit) + 5);
    ASSERT_GT(frames, 0) << "the contest never ended";
    // The limit runs from the lock and not from the start of the move. Counted from the start, the
    // move would end about 42 frames sooner, the 0.7 s before the lock.
    EXPECT_GE(frames, Frames(PlayerUltimateMoveState::kStruggleTimeLimit) - 1);
    EXPECT_EQ(hud_->shown.back(), false);
    EXPECT_TRUE(Out<KiBeam>().empty());
}

TEST_F(UltimateTest, ALostContestStrikesTheFighterWithItsOwnLoseRecordFromTheEnemysSide) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kDefault));
    ASSERT_NO_FATAL_FAILURE(Launch(kDefault.kiCost));
    Step(Frames(0.6f));
    // Locks the contest first, as in a real one, and the loss is reported afterwards. The HP is
    // read between the two, so only the loss can change it.
    Report(false, true, false);
    const int32_t hp = player_->HP();
    Report(true, true, /*lost=*/true);
    EXPECT_EQ(player_->lastHitTaken.index, HitDataIndexName::ULTIMATE_MOVE_LOSE);
    // The record is taken from the fighter's own hit data, so 80 HP are lost here whatever the
    // opponent's records hold.
    EXPECT_EQ(player_->HP(), hp - player_->GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE)->dame);
    EXPECT_EQ(state(), StateID::HitHardStateID);
    // The opponent stands to the right, so a throw away from it points left. A direction taken
    // from the fighter's own side would not.
    EXPECT_LT(player_->knockBack.direction.x, 0) << "thrown back away from the opponent's beam";
    EXPECT_EQ(hud_->shown.back(), false);
}

// ---- S1 -----------------------------------------------------------------------------------------

TEST_F(UltimateTest, TheChargedBeamShowsAtOnceAndGrowsOnlyAfterTimeCreate) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS1));
    ASSERT_NO_FATAL_FAILURE(Launch(kS1.kiCost));
    Step();
    auto& s1 = kind<PlayerUltimateMoveS1State>();
    ASSERT_NE(s1.beam, nullptr);
    // The state holds the beam as a game object, so its owner and length are read from the
    // component.
    auto* beam = s1.beam->GetComponent<KiBeam>();
    EXPECT_EQ(beam->owner, nullptr) << "shown, not started";
    Step(Frames(0.5f));
    // About 0.52 s into the move and still short of timeCreate at 0.6 s. The next 0.2 s cross it.
    EXPECT_FALSE(s1.mIsStartSkill);
    Step(Frames(0.2f));
    EXPECT_TRUE(s1.mIsStartSkill);
    EXPECT_EQ(beam->owner, player_);
    // Having an owner is not enough: the beam must also have begun to grow beyond the length it is
    // shown with.
    EXPECT_GT(beam->currentDistance, beam->minimumLength());
}

struct InterruptCase {
    const char* name;
    bool killed;
    // Whether the waiting beam is expected to be launched by the interruption.
    bool fires;
};

class InterruptedS1 : public UltimateTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedS1, AHitBeforeTheLaunchFiresTheBeamUnlessItKilledTheFighter) {
    const InterruptCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS1));
    ASSERT_NO_FATAL_FAILURE(Launch(kS1.kiCost));
    // Well before the launch at 0.6 s, so the beam is shown but has not started.
    Step(Frames(0.2f));
    // Taken before the hit, while the state still holds the beam. Afterwards it shows what became
    // of this very beam.
    KiBeam* beam = kind<PlayerUltimateMoveS1State>().beam->GetComponent<KiBeam>();
    // With 1 HP left the combo hit is deadly. The hit is the same in both cases, so only the death
    // makes the difference.
    if (c.killed) player_->SetHP(1);
    player_->OnGetHit(*player_->GetHitData(HitDataIndexName::ATK_COMBO_1), alerted_->gameObject().position());
    ASSERT_NE(state(), StateID::UltimateMoveStateID);
    EXPECT_EQ(player_->isDead(), c.killed);
    EXPECT_EQ(Out<KiBeam>().size(), c.fires ? 1u : 0u);
    // Checks the same beam that was waiting, so launching another one in its place would not pass.
    EXPECT_EQ(beam->owner == player_, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedS1,
                         ::testing::Values(InterruptCase{"Alive", false, true},
                                           InterruptCase{"Killed", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The interrupted visit's beam flies on by itself; the next visit's beam is one made ahead, and
// when that visit is cut short too its beam replaces the first in the air.
TEST_F(UltimateTest, AfterAnInterruptedVisitTheNextBeamIsReadyAndOnlyOneFliesOnAlone) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS1));
    // Read after Build, so the count covers only what the two visits take from the pool.
    const uint64_t misses = world().pools().misses();
    ASSERT_NO_FATAL_FAILURE(Launch(kS1.kiCost));
    Step(Frames(0.2f));
    player_->OnGetHit(*player_->GetHitData(HitDataIndexName::ATK_COMBO_1), alerted_->gameObject().position());
    // Waits until the hit reaction is over, since the next move can only be started from idle
    // through the charge.
    ASSERT_GT(StepsUntilIdle(Frames(3.0f)), 0);
    const std::vector<KiBeam*> flying = Out<KiBeam>();
    ASSERT_EQ(flying.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Launch(kS1.kiCost));
    Step();
    ASSERT_EQ(state(), StateID::UltimateMoveStateID);
    const bx::GameObject* next = kind<PlayerUltimateMoveS1State>().beam;
    ASSERT_NE(next, nullptr);
    // The first beam is still flying, so the new visit must not take it back. An unchanged count
    // of misses shows that the second one was waiting in the pool.
    EXPECT_NE(next, &flying[0]->gameObject());
    EXPECT_TRUE(flying[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(world().pools().misses(), misses);

    Step(Frames(0.2f));
    player_->OnGetHit(*player_->GetHitData(HitDataIndexName::ATK_COMBO_1), alerted_->gameObject().position());
    const std::vector<KiBeam*> after = Out<KiBeam>();
    ASSERT_EQ(after.size(), 1u);
    // The survivor must be the second beam. The count alone would also fit the first beam staying
    // and the second being dropped.
    EXPECT_EQ(&after[0]->gameObject(), next);
}

// ---- S2 -----------------------------------------------------------------------------------------

TEST_F(UltimateTest, TheBarrageFiresEvenlyUntilEndTimeEachShotWithAFifthOfTheHit) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS2));
    ASSERT_NO_FATAL_FAILURE(Launch(kS2.kiCost));
    auto& s2 = kind<PlayerUltimateMoveS2State>();
    std::vector<float> firedAt;
    // The starting value is read rather than assumed, so only changes during the loop count as
    // shots.
    int fired = s2.mNumSpawnedProjectile;
    for (int i = 0; i < Frames(3) && state() == StateID::UltimateMoveStateID; ++i) {
        // Read before the step, because the state decides on the time it holds when the frame
        // begins. Read afterwards, each shot would seem one frame late.
        const float t = s2._runStateTime;
        Step();
        if (s2.mNumSpawnedProjectile != fired) firedAt.push_back(t), fired = s2.mNumSpawnedProjectile;
        // True in every frame between the first and the second shot, so the first shot's hit data
        // is checked again each time.
        if (fired == 1 && firedAt.size() == 1) {
            auto* shot = dynamic_cast<KiBlast*>(s2.superSkill);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->hitData->index, HitDataIndexName::ULTIMATE_MOVE_0);
            // 100 / 5 = 20 for each shot.
            EXPECT_EQ(shot->hitData->dame, kFinalDamage / 5);
        }
    }
    EXPECT_EQ(state(), StateID::IdleStateID);
    ASSERT_EQ(firedAt.size(), 4u) << "the fifth shot, due at endTime, is not fired";
    const float due[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (size_t i = 0; i < 4; ++i) {
        // A shot is fired in the first frame whose time is past its due time, never exactly on it.
        EXPECT_GT(firedAt[i], due[i]);
        EXPECT_LE(firedAt[i], due[i] + kFrame + 1e-4f) << "the first frame after " << due[i] << " s";
    }
    EXPECT_EQ(haptics_.pulses, 1) << "one pulse before the first shot";
    EXPECT_EQ(s2.chargeAura, nullptr) << "the charge aura went back on exit";
}

// ---- S3 -----------------------------------------------------------------------------------------

TEST_F(UltimateTest, TheRingFiresItsBlastsEvenlyAroundStartingTowardTheOpponent) {
    ASSERT_NO_FATAL_FAILURE(BuildWith(kS3));
    ASSERT_NO_FATAL_FAILURE(Launch(kS3.kiCost));
    // Read before the launch with no offset, which is where the ring's own projectile offset of
    // zero places its centre.
    const bx::Vec3 centre = player_->CalculatorSpawnPosition({0, 0, 0});
    // Any value other than zero will do. The check below shows that the launch clears the counter,
    // so hits of an earlier ring are not carried over.
    player_->S3UltimateHitCounter = 3;
    while (Out<KiBlast>().empty() && state() == StateID::UltimateMoveStateID) Step();
    std::vector<KiBlast*> ring = Out<KiBlast>();
    // The loop above stops in the first frame with any blast out, so finding all eight shows they
    // were launched in the same frame.
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_EQ(player_->S3UltimateHitCounter, 0);
    const float frameStep = 430 * kFrame;  // each blast flew one frame since its launch
    std::vector<float> angles;
    for (KiBlast* b : ring) {
        EXPECT_TRUE(b->IsS3Skill);
        // 100 / 8 is 12 in whole numbers.
        EXPECT_EQ(b->hitData->dame, kFinalDamage / 8);
        const bx::Vec2 d = b->gameObject().right();
        const bx::Vec2 out = b->gameObject().position().xy() - centre.xy();
        // Compares the way from the centre with the flight direction: above 0.999 they differ by
        // less than about 2.6 degrees.
        EXPECT_GT(out.Normalized().Dot(d), 0.999f) << "flying straight out of the ring";
        EXPECT_GE(out.Length(), PlayerUltimateMoveS3State::kRingRadius - 0.01f);
        // The upper limit is the ring's radius plus the one frame of flight, about 7.2 units at
        // 430 units a second.
        EXPECT_LE(out.Length(), PlayerUltimateMoveS3State::kRingRadius + frameStep + 0.01f);
        // Brings every angle into the range from 0 to 360, so that for example -45 becomes 315 and
        // the sorted list runs once around the circle.
        angles.push_back(std::fmod(bx::AngleOf(d) + 360.0f, 360.0f));
    }
    std::sort(angles.begin(), angles.end());
    // Eight blasts are 360 / 8 = 45 degrees apart. The first is at 0, straight to the right, where
    // the opponent stands.
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], 45.0f * float(i), 0.01f);
}

TEST_P(EveryKind, AnyReportEndsTheBarrageAndTheRingButALockDoesNotEndTheBeams) {
    const Kind& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildWith(k));
    ASSERT_NO_FATAL_FAILURE(Launch(k.kiCost));
    // By 0.8 s every kind has launched and none has reached its endTime, so the state seen below
    // is the answer to the report.
    Step(Frames(0.8f));
    // Only the lock is set. The beams take it as the start of a contest and stay, while the
    // barrage and the ring have no contest and end on a report whatever its flags.
    Report(false, /*locked=*/true, false);
    const bool beamKind = std::string(k.ultimateCustom).empty() || std::string(k.ultimateCustom) == "S1";
    EXPECT_EQ(state(), beamKind ? StateID::UltimateMoveStateID : StateID::IdleStateID);
}

}  // namespace
}  // namespace states_test
