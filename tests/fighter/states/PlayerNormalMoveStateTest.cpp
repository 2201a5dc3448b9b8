// The ki blast: its KI cost, alternating hands, the muzzle flash and the moment the blast leaves
// the hand, the launch of the blast from the fighter's pool, and the return to idle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fighter/states/PlayerNormalMoveState.h"
#include "fighter/states/StatesFixture.h"
#include "framework/GameConfig.h"
#include "framework/GameLayers.h"
#include "platform/pool/Pools.h"
#include "skills/projectiles/KiBlast.h"

namespace states_test {
namespace {

// Records the moments the blast would be launched.
class WatchedNormalMoveState : public PlayerNormalMoveState {
public:
    using PlayerNormalMoveState::PlayerNormalMoveState;
    // A copy of what one launch was given. The time is the state's own _runStateTime, so it can be
    // compared directly with timeCreate in the level's data.
    struct Launch {
        float time;
        bx::Vec3 position, direction;
    };
    // Nothing clears this list, so it grows over every blast of a test. A test that expects one
    // entry has to fire only once.
    std::vector<Launch> launches;

protected:
    // Only records and does not call the base method, so no real blast takes off in these tests.
    // The state's timing, aim and hand position still run as usual and arrive here as the
    // arguments.
    void SpawnProjectile(const Projectile&, bx::Vec3 position, bx::Vec3 direction) override {
        launches.push_back({_runStateTime, position, direction});
    }
};

class NormalMoveTest : public StatesTest {
protected:
    // The recording state is registered before the test body calls Build, so that the fighter's
    // normalMoveState is of the type blast() casts to.
    void SetUp() override {
        StatesTest::SetUp();
        factory_.Register<WatchedNormalMoveState>(PlayerStateKind::NormalMove);
    }
    // Valid only after Build. The cast result is dereferenced unchecked, so the fighter must hold
    // the recording state registered in SetUp.
    WatchedNormalMoveState& blast() {
        return *dynamic_cast<WatchedNormalMoveState*>(player_->normalMoveState.get());
    }
    float cost() const { return level().normalMoveData.kiCost; }

    // Runs exactly one frame after the press, so the state read next is the direct answer to this
    // press.
    void TapKi() {
        Tap(InputButton::KI);
        Step();
    }
    void UntilIdle() {
        // The limit of 300 frames, 5 s at 60 frames a second, keeps a state that never ends from
        // hanging the run. A failed ASSERT here only leaves this helper, which is why callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < 300 && state() != StateID::IdleStateID; ++i) Step();
        ASSERT_EQ(state(), StateID::IdleStateID);
    }
};

struct KiCostCase {
    const char* name;
    // Added to the cost to get the fighter's KI: 0 gives exactly the cost, -1 leaves it one short,
    // 12 leaves 12 after firing.
    float kiOverCost;
    bool fromMove;
    bool fires;
};

class KiCostTest : public NormalMoveTest, public ::testing::WithParamInterface<KiCostCase> {};

// Both outcomes are checked from idle and from move, because each of these states has to apply the
// cost rule when KI is pressed.
TEST_P(KiCostTest, TheBlastSpendsItsCostAndIsRefusedWhenKiIsShort) {
    const KiCostCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(2));
    player_->SetKI(cost() + c.kiOverCost);
    if (c.fromMove) {
        // The stick stays pushed for the rest of the test, so a refused blast must leave the
        // fighter in move rather than drop it to idle.
        Stick(0, 1);
        Step();
        ASSERT_EQ(state(), StateID::MoveStateID);
    }
    const StateID before = state();
    TapKi();
    if (c.fires) {
        EXPECT_EQ(state(), StateID::NormalMoveStateID);
        // The fighter had cost + kiOverCost, so exactly kiOverCost is left once the cost is paid.
        EXPECT_FLOAT_EQ(player_->KI(), c.kiOverCost);
    } else {
        EXPECT_EQ(state(), before);
        // A refusal must not take any KI, not even part of the cost.
        EXPECT_FLOAT_EQ(player_->KI(), cost() + c.kiOverCost);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KiCostTest,
                         ::testing::Values(KiCostCase{"ExactlyTheCostLeavesZero", 0, false, true},
                                           KiCostCase{"OneShortStaysIdle", -1, false, false},
                                           KiCostCase{"FromMoveWithKiToSpare", 12, true, true},
                                           KiCostCase{"OneShortKeepsMoving", -1, true, false}),
                         [](const ::testing::TestParamInfo<KiCostCase>& info) { return info.param.name; });

TEST_F(NormalMoveTest, ConsecutiveBlastsAlternateHandsStartingWithTheSecond) {
    ASSERT_NO_FATAL_FAILURE(Build());
    player_->SetKI(player_->maxKI);
    const Anim expected[] = {Anim::NORMAL_SKILL_1, Anim::NORMAL_SKILL_0, Anim::NORMAL_SKILL_1};
    // KI is filled once and has to pay for all three blasts. Each round waits for idle, so the
    // next press starts a new visit and the hand has to be remembered between visits.
    for (Anim hand : expected) {
        TapKi();
        ASSERT_EQ(state(), StateID::NormalMoveStateID);
        EXPECT_EQ(animation(), hand);
        ASSERT_NO_FATAL_FAILURE(UntilIdle());
    }
}

TEST_F(NormalMoveTest, TheBlastLeavesTheHandOnceAtItsTimeTowardTheOpponentAndTheStateEndsAtEndTime) {
    // The opponent stands higher, so the aim has both components: (120, 60) at the built
    // positions, about (0.894, 0.447) as a unit vector. A blast launched straight ahead would
    // fail.
    ASSERT_NO_FATAL_FAILURE(Build(1, {-60, 40}, {60, 100}));
    player_->SetKI(player_->maxKI);
    const NormalMoveData& data = level().normalMoveData;
    FighterEffectSpam* fx = player_->effectSpam;
    // Taken before the press, so the comparison at the end counts only effects this blast added.
    const int effectsBefore = fx->activeEffectCount();

    TapKi();
    ASSERT_EQ(state(), StateID::NormalMoveStateID);
    int frames = 0;
    // Counts the frames after the one that entered the state. The tolerance of two frames below
    // covers the entry frame and the frame in which the end is noticed.
    for (; frames < 300 && state() == StateID::NormalMoveStateID; ++frames) Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_NEAR(frames * kFrame, data.endTime, 2 * kFrame);

    ASSERT_EQ(blast().launches.size(), 1u);
    const WatchedNormalMoveState::Launch& launch = blast().launches[0];
    // The launch falls in the first frame whose time is past timeCreate: strictly later, and by no
    // more than one frame. The small extra allows for rounding in the summed frame times.
    EXPECT_GT(launch.time, data.projectile.timeCreate);
    EXPECT_LE(launch.time, data.projectile.timeCreate + kFrame + 1e-4f);
    // From the hand's offset in front of the body, aimed at the opponent.
    EXPECT_EQ(launch.position, player_->CalculatorSpawnPosition(data.projectile.offset));
    // Worked out after the state has ended, so it matches the launch only because neither fighter
    // moves during the blast.
    const bx::Vec3 aim = opponent_->gameObject().position() - position();
    EXPECT_NEAR(launch.direction.x, aim.x / aim.Length(), 1e-4);
    EXPECT_NEAR(launch.direction.y, aim.y / aim.Length(), 1e-4);

    // One muzzle flash per blast.
    EXPECT_EQ(fx->activeEffectCount(), effectsBefore + 1);
}

TEST_F(NormalMoveTest, TheMuzzleFlashAppearsAtTheHandPointingAtTheOpponent) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {-60, kGroundY}, {60, kGroundY}));
    player_->SetKI(player_->maxKI);
    const ParticleEffect& muzzle = level().normalMoveData.particleFx;
    TapKi();
    // One frame more than timeCreate, so the flash has been spawned by now.
    Step(Frames(muzzle.timeCreate) + 1);
    // Looked up by object name, so this depends on the muzzle effect of the level's data producing
    // an object called Sparks.
    bx::GameObject* flash = world().Find("Sparks");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->position(), player_->CalculatorSpawnPosition(muzzle.offset));
    EXPECT_NEAR(flash->rotation(), 0, 1e-3);  // level with the opponent on the right
}

// The state as the game has it, launching real blasts.
class BlastLaunchTest : public StatesTest {
protected:
    // The blast looks up its hit by index, so the level needs a NORMAL_MOVE record. Assigning the
    // list leaves this record as the only one.
    void SetUp() override {
        StatesTest::SetUp();
        HitData hit;
        hit.index = HitDataIndexName::NORMAL_MOVE;
        hit.dame = 15;
        hit.hitFx = "Effects/Skills/KiImpact";
        AddLevel().hitDataList = {hit};
    }
    // The blasts out of the pool now.
    std::vector<KiBlast*> Flying() {
        std::vector<KiBlast*> out;
        for (bx::Component* c : world().components()) {
            auto* blast = dynamic_cast<KiBlast*>(c);
            // Blasts waiting in the pool are still components of the world but inactive, so the
            // active check is what tells a flying blast from a preloaded one.
            if (blast && !c->destroyed() && c->gameObject().activeInHierarchy()) out.push_back(blast);
        }
        return out;
    }
    // KI pressed, then frames until a blast is out (or the state is over).
    void Fire() {
        Tap(InputButton::KI);
        Step();
        // Stops on the first frame a blast is out, so the caller sees it at most one step from the
        // hand. If nothing is launched, the end of the state or the limit of 60 frames ends the
        // loop.
        for (int i = 0; i < 60 && Flying().empty() && state() == StateID::NormalMoveStateID; ++i) Step();
    }
};

TEST_F(BlastLaunchTest, TheBlastComesFromThePreloadedPoolAimedAtTheOpponentAndOwnedByTheFighter) {
    ASSERT_NO_FATAL_FAILURE(Build(1, {-60, 40}, {60, 100}));
    const Projectile& projectile = level().normalMoveData.projectile;
    EXPECT_EQ(world().pools().Available(GameConfig::EFFECT_POOL_NAME, projectile.templatePath),
              static_cast<size_t>(PlayerNormalMoveState::kProjectilePreload));
    player_->SetKI(player_->maxKI);
    // Hand and aim are read before firing and serve as the expected values for the blast found
    // afterwards.
    const bx::Vec3 hand = player_->CalculatorSpawnPosition(projectile.offset);
    const bx::Vec3 aim = player_->GetOpDirection();
    Fire();

    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    KiBlast* blast = flying[0];
    EXPECT_EQ(blast->GetOwner(), player_);
    // The blast has to meet other skills as well as the opponent, so both layers are in its mask.
    EXPECT_EQ(blast->targetMask, bx::LayerBit(GameLayers::SKILL) | player_->opMask);
    ASSERT_NE(blast->hitData, nullptr);
    EXPECT_EQ(blast->hitData->index, HitDataIndexName::NORMAL_MOVE);
    const bx::Vec2 right = blast->gameObject().right();
    EXPECT_NEAR(right.x, aim.x, 1e-4);
    EXPECT_NEAR(right.y, aim.y, 1e-4);
    // Launched from the hand this frame, at most one step along its way since.
    const bx::Vec3 gone = blast->gameObject().position() - hand;
    // The cross product of the distance flown and the aim is zero when the two are parallel. This
    // checks the line without knowing how far the blast has gone.
    EXPECT_NEAR(gone.x * aim.y - gone.y * aim.x, 0, 1e-3) << "it flies on the line from the hand";
    EXPECT_LE(gone.Length(), blast->moveSpeed * kFrame + 1e-3);
    EXPECT_EQ(world().pools().misses(), 0u) << "the launch was served from the preload";
}

TEST_F(BlastLaunchTest, ATemplateWithoutAKiSkillIsLoggedOnceAndLaunchesNothing) {
    // Has to be changed before Build, so that the fighter is set up with this template from the
    // start.
    levels_[0].normalMoveData.projectile.templatePath = "Effects/Fighter/HitFlash";
    ASSERT_NO_FATAL_FAILURE(Build(1));
    player_->SetKI(player_->maxKI);
    Fire();
    // Lets the first visit end so that the second Fire starts a new one. Two visits with the same
    // bad template are needed to show that the message is not repeated.
    for (int i = 0; i < 60 && state() != StateID::IdleStateID; ++i) Step();
    Fire();
    EXPECT_EQ(logs().Count("has no ki skill component"), 1u);
    EXPECT_TRUE(logs().Contains("Effects/Fighter/HitFlash", "normalMoveData.projectile"));
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(world().Find("HitFlash"), nullptr) << "the stray instance went back to the pool";
}

}  // namespace
}  // namespace states_test
