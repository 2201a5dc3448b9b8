// The ki blast: its flight, its strike through the victim's hit path, its return to the owner's
// pool with or without an impact, the meetings of two blasts, the S3 volley and the frame cost.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "skills/projectiles/KiBlast.h"
#include "skills/projectiles/ProjectileFixture.h"
#include "support/AllocationCounter.h"

namespace projectile_test {
namespace {

// The tests drive blasts frame by frame through the fixture and judge them by position, pool
// membership, HP lost and visible impacts. Shots at y 20 run into a body, while those at y 45 and
// above pass over both fighters, which isolates flight, timeouts and meetings from damage.
// Launching comes first in each test, and speed, the S3 mark or another hit record is set on the
// started blast, because a launch resets the mark and the record. Frame counts become seconds
// through the fixed step below.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(ProjectileTest, ABlastFliesAlongItsRightAxisAtItsSpeed) {
    KiShot* blast = Fire(p1_.fighter, kKiBlast, {-100, 60}, 30);
    ASSERT_NE(blast, nullptr);
    Step(10);
    // Ten frames are a sixth of a second; at 30 degrees about 0.866 of that distance goes into x
    // and 0.5 into y.
    const float travelled = blast->moveSpeed * 10 * kFrame;
    const float rad = 30 * 3.14159265f / 180;
    EXPECT_NEAR(At(blast).x, -100 + travelled * std::cos(rad), 1e-2);
    EXPECT_NEAR(At(blast).y, 60 + travelled * std::sin(rad), 1e-2);
    EXPECT_FALSE(InPool(blast));
}

TEST_F(ProjectileTest, ABlastStrikesTheFighterOnceAndGoesBackWithOneImpactAtItsLastPosition) {
    KiShot* blast = Fire(p1_.fighter, kKiBlast, {-130, 20}, 0);
    ASSERT_NE(blast, nullptr);
    bx::Vec3 last;
    const int frames = UntilBack(blast, 120, &last);
    ASSERT_TRUE(InPool(blast)) << "still flying after " << frames << " frames";
    EXPECT_EQ(Damage(p2_), kBlastDamage);
    EXPECT_EQ(p2_.fighter->lastHitTaken.count, 1);
    EXPECT_EQ(p2_.fighter->lastHitTaken.index, HitDataIndexName::NORMAL_MOVE);
    EXPECT_EQ(Damage(p1_), 0);
    // It stopped in front of the body, within one step of it.
    EXPECT_LT(last.x, 150 - 4.5f);
    // The body is 9 wide around x 150, so its near face is at 145.5. The lower bound leaves 3
    // units plus one frame of flight, since last is sampled before the step that ends the blast.
    EXPECT_GT(last.x, 150 - 4.5f - 3 - blast->moveSpeed * kFrame);

    auto impacts = Shown(kBlastImpact);
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->position(), last);
    Step(30);
    EXPECT_EQ(Damage(p2_), kBlastDamage) << "a blast back in its pool strikes no more";
    // At most one, not exactly one: the first impact may have finished by now, but a second must
    // not have appeared.
    EXPECT_LE(Shown(kBlastImpact).size(), 1u);
}

// Each case pairs a launch with the time window in which the blast must be back. At 20 units per
// second it covers only 60 units in its 3 s and stays inside the stage. From x 120 the wall at 200
// plus the 50-unit margin is 130 units away, 0.26 s at 500 units per second. Without the tagged
// stage the same speed carries it far outside, and the window is that of its lifetime again.
struct QuietEndCase {
    const char* name;
    bx::Vec2 from;
    float degrees;
    float speed;         // world units per second
    bool withStage;      // false: the scene has no object tagged "MAP"
    float backAfterMin;  // seconds
    float backAfterMax;
};

class QuietEnd : public ProjectileTest, public ::testing::WithParamInterface<QuietEndCase> {};

TEST_P(QuietEnd, ABlastThatStrikesNothingGoesBackWithoutAnImpact) {
    const QuietEndCase& c = GetParam();
    if (!c.withStage) stage_->SetTag("Untagged");
    KiShot* blast = Fire(p1_.fighter, kKiBlast, c.from, c.degrees);
    ASSERT_NE(blast, nullptr);
    blast->moveSpeed = c.speed;
    // 400 frames are about 6.7 s, more than twice the longest window, so a blast that never ends
    // fails the next assertion instead of looping forever.
    const int frames = UntilBack(blast, 400);
    ASSERT_TRUE(InPool(blast));
    EXPECT_GE(frames * kFrame, c.backAfterMin);
    EXPECT_LE(frames * kFrame, c.backAfterMax);
    EXPECT_TRUE(Shown(kBlastImpact).empty());
    EXPECT_EQ(Damage(p1_) + Damage(p2_), 0);
}

// The template's lifeTime is 3 s. Leaving upward from y 120: past the sky (150) and its 50-unit
// margin after 80 units, 0.16 s at 500 units per second.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietEnd,
    ::testing::Values(QuietEndCase{"TimesOutInsideTheStage", {-100, 100}, 0, 20, true, 2.95f, 3.05f},
                      QuietEndCase{"LeavesThroughTheSky", {0, 120}, 90, 500, true, 0.15f, 0.2f},
                      QuietEndCase{"LeavesThroughTheSideWall", {120, 100}, 0, 500, true, 0.25f, 0.3f},
                      QuietEndCase{"WithoutAStageOnlyItsLifeEndsIt", {0, 120}, 90, 500, false, 2.95f, 3.05f}),
    [](const ::testing::TestParamInfo<QuietEndCase>& info) { return info.param.name; });

// The blast in left is launched first, so a mixed pair needs two cases, one for each kind in that
// place, to show that the outcome does not depend on the order.
struct MeetingCase {
    const char* name;
    bool sameOwner;
    const char* left;   // template of the blast flying right (launched first)
    const char* right;  // template of the blast flying left
    bool annihilate;
};

class Meeting : public ProjectileTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(Meeting, TwoBlastsMeetByTheirOwnersAndKinds) {
    const MeetingCase& c = GetParam();
    KiShot* a = Fire(p1_.fighter, c.left, {-60, 90}, 0);
    KiShot* b = Fire(c.sameOwner ? p1_.fighter : p2_.fighter, c.right, {60, 90}, 180);
    ASSERT_TRUE(a && b);
    Step(20);  // they close 120 units in about 7 frames
    if (c.annihilate) {
        EXPECT_TRUE(InPool(a));
        EXPECT_TRUE(InPool(b));
        // A blast keeps its last position in the pool, so it can still be read here. Beyond x -20
        // means it flew at least 40 of the 60 units to the middle.
        EXPECT_GT(At(a).x, -60 + 40) << "they met halfway, not at once";
    } else {
        ASSERT_FALSE(InPool(a));
        ASSERT_FALSE(InPool(b));
        EXPECT_GT(At(a).x, At(b).x) << "they flew through each other";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Meeting,
    ::testing::Values(
        MeetingCase{"DifferentOwnersAnnihilate", false, kKiBlast, kKiBlast, true},
        MeetingCase{"TwoSuperBlastsOfDifferentOwnersAnnihilate", false, kSuperBlast, kSuperBlast, true},
        MeetingCase{"SameOwnerPassesThrough", true, kKiBlast, kKiBlast, false},
        MeetingCase{"NormalLookingFirstPassesAnEnemySuper", false, kKiBlast, kSuperBlast, false},
        MeetingCase{"SuperLookingFirstPassesAnEnemyNormal", false, kSuperBlast, kKiBlast, false}),
    [](const ::testing::TestParamInfo<MeetingCase>& info) { return info.param.name; });

TEST_F(ProjectileTest, AKiBlastObjectWithoutASkillDoesNotStopABlast) {
    bx::GameObject* decoy = world().CreateObject("Decoy");
    // The decoy has the tag, layer and collider of a blast but no skill component, and it sits on
    // the flight line between the shot and the fighter. Only a blast that ignores it can deal the
    // damage checked below.
    decoy->SetTag(BaseSkill::kKiBlastTag);
    decoy->SetLayer(GameLayers::SKILL);
    decoy->SetPosition({0, 20, 0});
    decoy->AddComponent<bx::BoxCollider>()->SetSize({6, 6});
    KiShot* blast = Fire(p1_.fighter, kKiBlast, {-130, 20}, 0);
    ASSERT_NE(blast, nullptr);
    UntilBack(blast, 120);
    EXPECT_EQ(Damage(p2_), kBlastDamage) << "it flew on to the fighter behind";
}

// Stopping the search at the nearest collider would miss the enemy here, because the friendly
// blast is in front of it. The friendly one must be skipped, not ended, and the search must go on.
TEST_F(ProjectileTest, AnEnemyBlastBehindAFriendlyOneIsStillMetThisFrame) {
    // The left blast flies through its owner's own blast and meets the enemy one right behind it.
    KiShot* mine = Fire(p1_.fighter, kKiBlast, {-60, 90}, 0);
    KiShot* friendly = Fire(p1_.fighter, kKiBlast, {-50, 90}, 180);
    KiShot* enemy = Fire(p2_.fighter, kKiBlast, {-40, 90}, 180);
    ASSERT_TRUE(mine && friendly && enemy);
    friendly->moveSpeed = 0;  // standing still, they do not look ahead themselves
    enemy->moveSpeed = 0;
    Step(2);  // the second frame's ray starts inside the friendly blast
    EXPECT_TRUE(InPool(mine));
    EXPECT_TRUE(InPool(enemy));
    EXPECT_FALSE(InPool(friendly));
}

TEST_F(ProjectileTest, InAnS3VolleyOnlyTheFirstTwoBlastsThatReachTheVictimDealDamage) {
    p1_.fighter->S3UltimateHitCounter = 0;
    std::vector<KiShot*> volley;
    for (int i = 0; i < 5; ++i) {
        KiShot* blast = Fire(p1_.fighter, kKiBlast, {-40.0f - 15.0f * static_cast<float>(i), 20}, 0);
        ASSERT_NE(blast, nullptr);
        // The mark has to follow Fire, since StartSkill clears it; set earlier, all five blasts
        // would deal damage.
        blast->IsS3Skill = true;  // as the S3 state marks its volley after the launch
        volley.push_back(blast);
    }
    Step(90);
    for (KiShot* blast : volley) EXPECT_TRUE(InPool(blast));
    // The counter belongs to the owner and is shared by the volley: hits one and two deal 15 each,
    // 30 in all, and the other three only raise it to 5.
    EXPECT_EQ(Damage(p2_), 2 * kBlastDamage);
    EXPECT_EQ(p2_.fighter->lastHitTaken.count, 2);
    EXPECT_EQ(p1_.fighter->S3UltimateHitCounter, 5) << "every blast that reached counts";
}

TEST_F(ProjectileTest, ALaunchClearsTheS3MarkAndTheUltimateSwapsTheRecord) {
    KiShot* blast = Fire(p1_.fighter, kKiBlast, {-130, 20}, 0);
    ASSERT_NE(blast, nullptr);
    blast->IsS3Skill = true;
    // The fighter's levelPowerInfo points at this info, so a record added here can be found by the
    // blast at once.
    p1_.info.hitDataList.push_back(
        Record(HitDataIndexName::ULTIMATE_MOVE_0, 120, HitType::Hard, "Effects/Fighter/HitFlashHeavy"));
    // Record and mark are both changed before the second launch to prove that StartSkill undoes
    // them. That is why SetHitData is called again afterwards, before the blast flies.
    blast->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0, 1);
    blast->StartSkill(p1_.fighter);
    EXPECT_FALSE(blast->IsS3Skill);
    EXPECT_EQ(blast->hitData->index, HitDataIndexName::NORMAL_MOVE) << "a launch starts from NORMAL_MOVE";
    blast->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0, 1);
    UntilBack(blast, 120);
    EXPECT_EQ(Damage(p2_), 120);
    EXPECT_EQ(p2_.fighter->lastHitTaken.index, HitDataIndexName::ULTIMATE_MOVE_0);
}

// A barrage and a ring share one hit's damage among their blasts.
TEST_F(ProjectileTest, AnUltimatesBlastDealsItsShareOfTheRecordsDamage) {
    struct Case {
        float multi;
        int32_t dealt;
    };
    p1_.info.hitDataList.push_back(
        Record(HitDataIndexName::ULTIMATE_MOVE_0, 120, HitType::Hard, "Effects/Fighter/HitFlashHeavy"));
    int32_t taken = 0;
    // The share is the record's 120 times multi: 0.2 gives 24 and an eighth gives 15. For 0.001
    // the product is 0.12, yet the hit still deals 1, the least a share may come to.
    for (const Case c : {Case{1.0f, 120}, Case{0.2f, 24}, Case{1.0f / 8, 15}, Case{0.001f, 1}}) {
        SCOPED_TRACE(c.multi);
        KiShot* blast = Fire(p1_.fighter, kKiBlast, {-130, 20}, 0);
        ASSERT_NE(blast, nullptr);
        blast->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0, c.multi);
        UntilBack(blast, 120);
        // HP is not restored between cases, so the running total goes 120, 144, 159, 160 and each
        // case is measured as the difference.
        EXPECT_EQ(Damage(p2_) - taken, c.dealt);
        taken = Damage(p2_);
        // The record is shared by later blasts. If scaling wrote into it, the 0.2 case would leave
        // 24 and the next case would deal 3 instead of 15.
        EXPECT_EQ(p1_.fighter->GetHitData(HitDataIndexName::ULTIMATE_MOVE_0)->dame, 120)
            << "the record stays";
    }
}

TEST_F(ProjectileTest, AnOwnerWithoutTheRecordIsLoggedAndItsBlastDealsNoDamage) {
    // The list is emptied before the launch because that is when the blast looks up NORMAL_MOVE
    // and logs its absence. The impact's name comes from the record too, so none is shown.
    p1_.info.hitDataList.clear();
    KiShot* blast = Fire(p1_.fighter, kKiBlast, {-130, 20}, 0);
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(logs().Contains("KiBlast", "NORMAL_MOVE"));
    UntilBack(blast, 120);
    EXPECT_TRUE(InPool(blast)) << "it still ends at the body";
    EXPECT_EQ(Damage(p2_), 0);
    EXPECT_TRUE(Shown(kBlastImpact).empty());
}

TEST_F(ProjectileTest, TheSuperBlastGrowsAfterItsDelayAndALaunchStartsItAtFullSize) {
    KiShot* shot = Fire(p1_.fighter, kSuperBlast, {-100, 120}, 0);
    auto* blast = dynamic_cast<KiBlast*>(shot);
    ASSERT_NE(blast, nullptr);
    ASSERT_GT(blast->autoScale, 1);
    // This stands for the size left over from an earlier flight; the launch below must bring it
    // back to 1.
    shot->gameObject().SetLocalScale({3, 3, 1});
    blast->StartSkill(p1_.fighter);
    EXPECT_EQ(shot->gameObject().localScale(), (bx::Vec3{1, 1, 1}));
    // Nine tenths of the delay must leave the size untouched; the further half second then passes
    // the end of the delay.
    StepSeconds(blast->AutoScaleDelayTime * 0.9f);
    EXPECT_FLOAT_EQ(shot->gameObject().localScale().x, 1);
    StepSeconds(0.5f);
    EXPECT_GT(shot->gameObject().localScale().x, 1.01f);
}

TEST_F(ProjectileTest, TwentyFlyingBlastsAllocateNothingPerFrame) {
    if (!bx::test::CountingAllocations())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    std::vector<KiShot*> blasts;
    for (int i = 0; i < 10; ++i) {
        // Rows 9 units apart, from y 45 to 126, keep the pairs apart and clear of the bodies.
        const float y = 45 + 9 * static_cast<float>(i);
        blasts.push_back(Fire(p1_.fighter, kKiBlast, {-190, y}, 0));
        blasts.push_back(Fire(p2_.fighter, kKiBlast, {190, y}, 180));
    }
    for (KiShot* b : blasts) {
        ASSERT_NE(b, nullptr);
        // Each pair starts 380 units apart and closes at 100 units per second, so it meets after
        // 3.8 s. The 65 frames stepped here take about 1.1 s, also well within the blasts'
        // lifetime.
        b->moveSpeed = 50;  // they meet after more than 3 s
    }
    // Allocations made once in the first frames fall before the count and are not charged to
    // steady flight.
    Step(5);  // warm-up
    const long before = bx::test::ThreadAllocations();
    Step(60);
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
    for (KiShot* b : blasts) EXPECT_FALSE(InPool(b)) << "all 20 were flying while counted";
}

}  // namespace
}  // namespace projectile_test
