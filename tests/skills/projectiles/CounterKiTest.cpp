// The counter ki shot: it strikes with the owner's COUNTER_ATK record and ends any ki blast it
// meets together with itself.
#include <gtest/gtest.h>

#include "skills/projectiles/CounterKi.h"
#include "skills/projectiles/ProjectileFixture.h"

namespace projectile_test {
namespace {

// Each test launches shots with Fire, steps the world, then reads the pool flag, the HP lost and
// the visible impact objects. The first sends one counter shot along the row of the enemy's body
// and checks which hit record arrived. The parameterised one sends two shots head-on at y 90, well
// above the bodies, which reach from y 6 to 34, so the shots meet each other and no fighter.
TEST_F(ProjectileTest, ACounterShotStrikesWithTheCounterRecordAndShowsItsImpact) {
    KiShot* shot = Fire(p1_.fighter, kCounterKi, {-130, 20}, 0);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(dynamic_cast<CounterKi*>(shot), nullptr);
    bx::Vec3 last;
    // UntilBack stores the position before every step, so last is where the shot stood as its
    // final frame began; the impact must appear at exactly that point.
    UntilBack(shot, 120, &last);
    ASSERT_TRUE(InPool(shot));
    EXPECT_EQ(Damage(p2_), kCounterDamage);
    EXPECT_EQ(p2_.fighter->lastHitTaken.index, HitDataIndexName::COUNTER_ATK);
    auto impacts = Shown(kCounterImpact);
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->position(), last);
}

struct CounterMeetingCase {
    const char* name;
    bool sameOwner;
    const char* blast;
};

class CounterMeeting : public ProjectileTest, public ::testing::WithParamInterface<CounterMeetingCase> {};

TEST_P(CounterMeeting, ACounterShotDestroysAnyKiBlastItMeetsAndEndsWithIt) {
    const CounterMeetingCase& c = GetParam();
    // The counter is launched first, so it is the one that looks first.
    KiShot* counter = Fire(p1_.fighter, kCounterKi, {-60, 90}, 0);
    KiShot* blast = Fire(c.sameOwner ? p1_.fighter : p2_.fighter, c.blast, {60, 90}, 180);
    ASSERT_TRUE(counter && blast);
    Step(20);
    EXPECT_TRUE(InPool(counter));
    EXPECT_TRUE(InPool(blast));
    // One impact is expected even when both shots are counter shots with the same flash: the one
    // that is met ends without showing its own.
    EXPECT_EQ(Shown(kCounterImpact).size(), 1u) << "the counter shows its impact where they met";
    EXPECT_EQ(Damage(p1_) + Damage(p2_), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterMeeting,
                         ::testing::Values(CounterMeetingCase{"EnemyBlast", false, kKiBlast},
                                           CounterMeetingCase{"EnemySuperBlast", false, kSuperBlast},
                                           CounterMeetingCase{"OwnBlast", true, kKiBlast},
                                           CounterMeetingCase{"EnemyCounterShot", false, kCounterKi}),
                         [](const ::testing::TestParamInfo<CounterMeetingCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace projectile_test
