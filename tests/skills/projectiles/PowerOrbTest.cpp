// The orb: it grows in, flies, grinds slowly through the enemy's body with five small hits, lands
// the final hit and flies on at full speed; it destroys ki blasts and ends outside the area.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "skills/projectiles/BeamFixture.h"

namespace beam_test {
namespace {

using Hit = HitDataIndexName;

// The tests launch orbs on a shared stage with two facing fighters and compare state before and
// after stepping: the graphic's scale, the distance covered in a frame, the hits the opponent
// recorded and whether the object still exists. The fixture's SetUp has to run first, because the
// fighters are built on what it prepares. An orb's flight runs from growing in, through the slowed
// passage and the final hit, to the end flag, and the flag can be set while the orb is still
// moving.
class PowerOrbTest : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        MakeFacingFighters(200);
    }
};

TEST_F(PowerOrbTest, GrowsInFromATenthOfItsSizeOverItsScaleTime) {
    PowerOrb* orb = Launch<PowerOrb>(kOrb, player, {0, 60}, {1, 0});
    ASSERT_NE(orb, nullptr);
    ASSERT_NE(orb->mGraphic, nullptr);
    EXPECT_NEAR(orb->mGraphic->localScale().x, 0.1f, 0.02f);
    StepSeconds(orb->ScaleTime * 0.5f);
    EXPECT_GT(orb->mGraphic->localScale().x, 0.2f);
    // The bounds at half time are wide on purpose: they show growth under way without fixing its
    // curve.
    EXPECT_LT(orb->mGraphic->localScale().x, 0.99f);
    StepSeconds(orb->ScaleTime * 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(orb->mGraphic->localScale().x, 1);
}

TEST_F(PowerOrbTest, AnOrbPreloadedInItsPoolGrowsInWhenItIsTaken) {
    world().pools().Preload("InGameEffect", kOrb, 1);
    Step(90);  // longer than the grow-in: a preloaded orb woke long ago
    bx::GameObject* o = world().pools().Take("InGameEffect", kOrb);
    ASSERT_NE(o, nullptr);
    auto* orb = o->GetComponent<PowerOrb>();
    // The scale must restart on Take, not on first waking, or this orb would appear at full size.
    // StartSkill is not needed for it.
    EXPECT_NEAR(orb->mGraphic->localScale().x, 0.1f, 0.02f);
    StepSeconds(orb->ScaleTime + 0.05f);
    EXPECT_FLOAT_EQ(orb->mGraphic->localScale().x, 1);
}

TEST_F(PowerOrbTest, SlowsToAFifthThroughTheBodyWithFiveSmallHitsThenLandsTheFinalHitAndFliesOnAtFullSpeed) {
    PowerOrb* orb = Launch<PowerOrb>(kOrb, player, {-80, kGroundY}, {1, 0});
    ASSERT_NE(orb, nullptr);
    const float frame = 1.0f / 60;
    float x = orb->gameObject().position().x;
    Step();
    EXPECT_NEAR(orb->gameObject().position().x - x, orb->moveSpeed * frame, 1e-3f);

    ASSERT_TRUE(StepUntil([&] { return !opponent.fighter->taken.empty(); }, 300));
    // The slowdown begins with the first hit, so the next frame is measured from here and must
    // cover a fifth of the normal distance.
    x = orb->gameObject().position().x;
    Step();
    EXPECT_NEAR(orb->gameObject().position().x - x, orb->moveSpeed / 5 * frame, 1e-3f) << "not slowed";

    ASSERT_TRUE(StepUntil([&] { return orb->isEndSkill; }, 300));
    const auto& taken = opponent.fighter->taken;
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_EQ(opponent.fighter->Count(Hit::ULTIMATE_MOVE_1), 5u);
    EXPECT_EQ(taken.back().index, Hit::ULTIMATE_MOVE_0);
    // Only the four gaps between the five small hits are checked; the final hit may follow sooner.
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(taken[i].time - taken[i - 1].time, 0.15) << i;
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kFinalHit}));

    x = orb->gameObject().position().x;
    Step(30);
    // Thirty frames are half a second, hence half of moveSpeed. taken is a reference, so the size
    // check below also sees hits that came after the end flag.
    EXPECT_NEAR(orb->gameObject().position().x - x, orb->moveSpeed * 0.5f, 0.05f) << "not back to full speed";
    EXPECT_EQ(taken.size(), 6u);
}

TEST_F(PowerOrbTest, DestroysTheKiBlastsItMeets) {
    StubBlast* blast = MakeBlast({0, 60});
    Launch<PowerOrb>(kOrb, player, {-40, 60}, {1, 0});
    Step(30);
    // One call is enough; an orb that overlaps the blast for several frames may destroy it
    // repeatedly.
    EXPECT_GE(blast->destroyed, 1);
}

TEST_F(PowerOrbTest, LeavingTheAreaEndsItAndDestroysItOneSecondLater) {
    struct Exit {
        bx::Vec2 at, direction;
    };
    for (Exit e : {Exit{{1990, 0}, {1, 0}}, Exit{{0, -1990}, {0, -1}}}) {
        PowerOrb* orb = Launch<PowerOrb>(kOrb, player, e.at, e.direction);
        // The handle is kept because the orb pointer dangles once the object is destroyed, while
        // Resolve then returns null. The waits of 0.9 s and 1.05 s in total bracket the one-second
        // delay.
        const bx::ObjectHandle handle = orb->gameObject().handle();
        ASSERT_TRUE(StepUntil([&] { return orb->isEndSkill; }, 30));
        StepSeconds(0.9f);
        EXPECT_NE(world().Resolve(handle), nullptr) << "gone too early";
        StepSeconds(0.15f);
        EXPECT_EQ(world().Resolve(handle), nullptr) << "not destroyed";
    }
}

TEST_F(PowerOrbTest, LooksForABodyAlongItsOwnLine) {
    PowerOrb* ahead = Launch<PowerOrb>(kOrb, player, {-60, kGroundY}, {1, 0});
    PowerOrb* away = Launch<PowerOrb>(kOrb, player, {-60, kGroundY}, {-1, 0});
    // Both orbs are asked before any step, from the same spot, so only their direction can make
    // the answers differ.
    EXPECT_TRUE(ahead->CanHitOppenent());
    EXPECT_FALSE(away->CanHitOppenent());
}

}  // namespace
}  // namespace beam_test
