// The counter: the guarded lunge, its end with and without a strike-back, and the counter shots and
// effects released after a strike-back reached through the real hit path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fighter/states/PlayerAttackStates.h"
#include "fighter/states/PlayerCounterState.h"
#include "fighter/states/StatesFixture.h"
#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/pool/Pools.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/projectiles/BaseSkill.h"

namespace states_test {
namespace {

// Each name ties a factory registered in SetUp to the entries the tests write into
// counterStateData, so both sides have to use the same string.
constexpr const char* kShot = "Test/CounterShot";
constexpr const char* kSpark = "Test/CounterSpark";

// A counter shot that remembers how it was started.
class ProbeSkill : public BaseSkill {
public:
    int starts = 0;
    bx::Vec3 startPosition{};
    float startRotation = 0;
    // The base start runs first, so the place and angle recorded are the ones in force when it
    // returns. A shot moved into position only after StartSkill would show up here with its old
    // place.
    void StartSkill(ISkillOwner* skillOwner) override {
        BaseSkill::StartSkill(skillOwner);
        ++starts;
        startPosition = gameObject().position();
        startRotation = gameObject().rotation();
    }
};

// Counts the times its object is taken from the pool.
class TakeCounter : public bx::Component, public bx::Poolable {
public:
    // Every spark made by the factory points at the same total in the fixture. The pointer has to
    // be set before the object is first taken, because OnTakeFromPool writes through it unchecked.
    int* takes = nullptr;
    void OnTakeFromPool() override { ++*takes; }
};

// The path under test starts with StartCounter, which goes from the KI charge into the counter.
// OpponentStrikes then turns the lunge into a strike-back, and further steps let the timed entries
// come out. Tests that need their own shots or sparks fill in the level record before building the
// fighters.
class CounterTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        RegisterPlayerAttackStates(factory_);
        // Pool instances made in code, so the shots and effects can be watched.
        world().pools().RegisterFactory(kShot, [this](bx::World& w) {
            bx::GameObject* o = w.CreateObject("CounterShot");
            // The factory runs once per instance made, not once per take, so shots_ lists the
            // distinct objects and each probe counts its own starts.
            shots_.push_back(o->AddComponent<ProbeSkill>());
            return o;
        });
        world().pools().RegisterFactory(kSpark, [this](bx::World& w) {
            bx::GameObject* o = w.CreateObject("CounterSpark");
            o->AddComponent<TakeCounter>()->takes = &sparkTakes_;
            return o;
        });
    }

    PlayerCounterState& counter() { return *dynamic_cast<PlayerCounterState*>(player_->counterState.get()); }
    const CounterStateData& record() const { return level().counterStateData; }
    bool trail() const { return player_->SkeletonGhostFX->on(); }
    // Sums over all instances because the pool may hand out any of them; a total of 1 means one
    // start, whichever object it fell on.
    int shotStarts() const {
        int n = 0;
        for (const ProbeSkill* s : shots_) n += s->starts;
        return n;
    }

    // From the KI charge, as the player does it; holdBlock keeps BLOCK down afterwards.
    void StartCounter(bool holdBlock = false) {
        // CHARGE needs a frame of its own before BLOCK goes down, since the counter is entered
        // from the charge state. A failed ASSERT leaves only this helper, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        Hold(InputButton::CHARGE);
        Step();
        ASSERT_EQ(state(), StateID::ChargeEnergyStateID);
        Let(InputButton::CHARGE);
        if (holdBlock) {
            Hold(InputButton::BLOCK);
        } else {
            Tap(InputButton::BLOCK);
        }
        Step();
        ASSERT_EQ(state(), StateID::CounterStateID);
    }

    // The player at the right, a real opponent far to its left: the lunge does not reach it.
    PlayerControl* BuildWithOpponent() {
        // The real opponent ends up 200 units to the left, so the player turns left and authored x
        // offsets come out mirrored.
        Build(1, {100, kGroundY}, {-150, kGroundY});
        return BuildRealOpponent({-100, kGroundY});
    }

    // The opponent's counterable combo hit reaches the countering player.
    static void OpponentStrikes(PlayerControl& npc, PlayerControl& player) {
        // The hit is chosen before hitOpponent is called, so that the blow landing on the player
        // is the combo hit.
        npc.SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
        npc.hitOpponent(player.gameObject().position());
    }

    std::vector<ProbeSkill*> shots_;
    int sparkTakes_ = 0;
};

class UnstruckTest : public CounterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnstruckTest, ACounterNeverStruckLungesThenEndsAfterEndTimeInBlockOnlyWhileBlockIsHeld) {
    const bool blockHeld = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(1, {-150, kGroundY}, {150, kGroundY}));
    // Read before StartCounter, because the frame that enters the counter may already move the
    // fighter.
    const float startX = position().x;
    ASSERT_NO_FATAL_FAILURE(StartCounter(blockHeld));
    EXPECT_TRUE(player_->canCounterAtk);
    EXPECT_EQ(animation(), Anim::COUNTER_PREPARE);
    EXPECT_TRUE(trail());

    while (counter()._runStateTime < record().moveTime) Step();
    // The loop stops on the first frame at or past moveTime, so this is the farthest the lunge
    // gets. One more frame must leave the fighter here and switch the trail off.
    const float lungeEnd = position().x;
    EXPECT_GT(lungeEnd - startX, 0);
    Step();
    EXPECT_FLOAT_EQ(position().x, lungeEnd);
    EXPECT_FALSE(trail());

    while (state() == StateID::CounterStateID) Step();
    EXPECT_GT(counter()._runStateTime, record().endTime);
    // The state is left on the first frame past endTime, so the overshoot is at most one frame;
    // 1e-4 allows for rounding in the summed frame times. The clock can still be read because
    // leaving the state does not reset it.
    EXPECT_LE(counter()._runStateTime, record().endTime + kFrame + 1e-4f);
    EXPECT_EQ(state(), blockHeld ? StateID::BlockStateID : StateID::IdleStateID);
    EXPECT_FALSE(player_->canCounterAtk);
}

INSTANTIATE_TEST_SUITE_P(BlockHeld, UnstruckTest, ::testing::Bool());

TEST_F(CounterTest, AStrikeBackTakesNoDamageAndReleasesEachShotAndEffectOnceAtItsTime) {
    CharacterInfo& lv = AddLevel();
    lv.counterStateData.projectile = {{kShot, 0.15f, {6, 2, 0}, true}};
    // Both sparks share one name and so one counter, which should read 1 after 0.05 and 2 after
    // 0.3. The shot at 0.15 lies between them, so it must still be absent when the first spark
    // appears.
    lv.counterStateData.particleFx = {{kSpark, 0.05f, {3, 4, 0}, true}, {kSpark, 0.3f, {-2, 1, 0}, true}};
    PlayerControl* npc = BuildWithOpponent();
    ASSERT_NE(npc, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartCounter());
    Step(3);
    // Taken right before the blow, so any difference afterwards comes from the strike alone.
    const int playerHp = player_->HP(), npcHp = npc->HP();

    OpponentStrikes(*npc, *player_);
    EXPECT_EQ(player_->HP(), playerHp);
    EXPECT_EQ(npc->HP(), npcHp - player_->GetHitData(HitDataIndexName::COUNTER)->dame);
    EXPECT_TRUE(counter().counterActive);
    // The clock starts again at zero, so the times in the record count from the strike-back and
    // not from the start of the lunge.
    EXPECT_FLOAT_EQ(counter()._runStateTime, 0);
    EXPECT_EQ(animation(), Anim::COUNTER);
    EXPECT_FALSE(trail());
    EXPECT_FALSE(player_->isFacingRight);

    // Nothing before its time; then each comes out on the first frame past it.
    const float firstSpark = record().particleFx[0].timeCreate;
    while (counter()._runStateTime <= firstSpark) Step();
    // The frame that carries the clock past 0.05 does not release the spark yet; the following one
    // does.
    EXPECT_EQ(sparkTakes_, 0);
    Step();
    EXPECT_EQ(sparkTakes_, 1);
    EXPECT_EQ(shotStarts(), 0);

    // Serves as the origin of the shot's offset further down, which works because the fighter
    // stays put between here and the release.
    const bx::Vec3 at = position();
    while (state() == StateID::CounterStateID) Step();
    EXPECT_EQ(state(), StateID::IdleStateID);
    EXPECT_GT(counter()._runStateTime, record().counterTime);
    EXPECT_EQ(sparkTakes_, 2);
    ASSERT_EQ(shotStarts(), 1);
    // The first instance made is taken to be the one that was started. Had the pool handed out
    // another, this probe would still hold its initial zeros.
    const ProbeSkill& shot = *shots_.front();
    EXPECT_EQ(shot.GetOwner(), player_);
    // Body space mirrored to the left side the fighter faces; pointed along its attack.
    EXPECT_NEAR(shot.startPosition.x, at.x - 6, 1e-3);
    // The authored offset {6, 2, 0} becomes -6 in x while y stays +2: facing left flips only the
    // horizontal part.
    EXPECT_NEAR(shot.startPosition.y, at.y + 2, 1e-3);
    // 180 and -180 are the same heading, so the sign is dropped.
    EXPECT_NEAR(std::fabs(shot.startRotation), 180, 1e-3);
    EXPECT_FALSE(player_->canCounterAtk);
}

TEST_F(CounterTest, EntriesAuthoredOutOfTimeOrderStillComeOutOnceEach) {
    // The entry due last is listed first. The total of 2 shows that neither spark is lost or
    // repeated, but says nothing about their order.
    AddLevel().counterStateData.particleFx = {{kSpark, 0.3f, {0, 0, 0}, true},
                                              {kSpark, 0.05f, {0, 0, 0}, true}};
    PlayerControl* npc = BuildWithOpponent();
    ASSERT_NE(npc, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartCounter());
    OpponentStrikes(*npc, *player_);
    while (state() == StateID::CounterStateID) Step();
    EXPECT_EQ(sparkTakes_, 2);
}

TEST_F(CounterTest, AShotTemplateWithoutBaseSkillIsLoggedOnceAndGoesBackToThePool) {
    constexpr const char* kNotASkill = "Effects/Demo/Sparks";
    AddLevel().counterStateData.projectile = {{kNotASkill, 0.05f, {0, 0, 0}, true}};
    PlayerControl* npc = BuildWithOpponent();
    ASSERT_NE(npc, nullptr);
    // The second visit is what proves the message is not repeated: the count of 1 is checked after
    // both.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_NO_FATAL_FAILURE(StartCounter());
        OpponentStrikes(*npc, *player_);
        while (state() == StateID::CounterStateID) Step();
        // Checked after each visit, since an object kept out after the failed start would leave
        // the pool short of its preloaded number.
        EXPECT_EQ(world().pools().Available(GameConfig::EFFECT_POOL_NAME, kNotASkill),
                  size_t(PlayerCounterState::kSpawnPreload));
    }
    EXPECT_EQ(logs().Count("has no BaseSkill"), 1u);
    EXPECT_TRUE(logs().Contains("has no BaseSkill", kNotASkill));
}

}  // namespace
}  // namespace states_test
