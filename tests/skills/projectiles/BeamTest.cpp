// A beam on its own: it grows from its caps at its speed, lays out its pieces and collider,
// strikes the enemy's body five times and then once more, destroys the ki blasts in its way,
// and a broken template or record is logged rather than crashing.
#include <gtest/gtest.h>

#include "platform/render/Drawables.h"
#include "skills/projectiles/BeamFixture.h"

namespace beam_test {
namespace {

using Hit = HitDataIndexName;

class Beam : public BeamFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Beam, DealsFiveSmallHitsAtLeastPointFifteenSecondsApartThenTheFinalHitAndStops) {
    MakeFacingFighters();
    KiBeam* beam = Launch<KiBeam>(GetParam(), player, {-50, kGroundY}, {1, 0});
    ASSERT_NE(beam, nullptr);
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));

    const auto& taken = opponent.fighter->taken;
    ASSERT_EQ(taken.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(taken[i].index, Hit::ULTIMATE_MOVE_1) << i;
    EXPECT_EQ(taken[5].index, Hit::ULTIMATE_MOVE_0);
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(taken[i].time - taken[i - 1].time, 0.15) << i;
    // Struck where the beam meets the body's near side, on the beam's line.
    EXPECT_NEAR(taken[0].at.x, 60 - 4.5f, 0.01f);
    EXPECT_NEAR(taken[0].at.y, kGroundY, 0.01f);
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kFinalHit}));
    EXPECT_GT(player.effects->activeEffectCount(), 0) << "no impact flash from the owner's pool";

    // Done: no more growth, hits or messages.
    const float length = beam->currentDistance;
    Step(60);
    EXPECT_EQ(beam->currentDistance, length);
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(player.state->messages.size(), 1u);
}

// A charged beam fires even when its move was cut short; its reports must not reach the state the
// fighter is in then (a hit reaction would restart on each one).
TEST_P(Beam, ReportsReachOnlyAnOwnerStillInItsUltimateMove) {
    MakeFacingFighters();
    BasicState* ultimate = player.fighter->currentState;
    RecordingStateWithId reacting(player.fighter, StateID::HitHardStateID);
    player.fighter->currentState = &reacting;
    KiBeam* beam = Launch<KiBeam>(GetParam(), player, {-50, kGroundY}, {1, 0});
    ASSERT_NE(beam, nullptr);
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    EXPECT_EQ(opponent.fighter->Count(Hit::ULTIMATE_MOVE_0), 1u) << "the beam still strikes";
    EXPECT_TRUE(reacting.messages.empty());
    player.fighter->currentState = ultimate;
}

TEST_P(Beam, StartsAtTheLengthOfItsCapsAndGrowsAtItsSpeedWithItsPiecesAndColliderAlong) {
    MakeFacingFighters(600);
    KiBeam* beam = Launch<KiBeam>(GetParam(), player, {0, 40}, {1, 0});
    ASSERT_NE(beam, nullptr);
    const float caps = beam->minimumLength();
    EXPECT_GT(caps, 8.0f);
    EXPECT_EQ(beam->currentDistance, caps);
    Step(30);
    EXPECT_NEAR(beam->currentDistance, caps + beam->moveSpeed * 0.5f, 0.01f);
    EXPECT_NEAR(TipX(*beam), beam->currentDistance - 1, 0.01f);
    const bx::BoxCollider& box = *beam->boxCollider2D;
    if (auto* kavoom = dynamic_cast<Kavoom*>(beam)) {
        EXPECT_FLOAT_EQ(box.size().x, beam->currentDistance);
        EXPECT_FLOAT_EQ(box.offset().x, beam->currentDistance * 0.5f);
        EXPECT_FLOAT_EQ(beam->renderer->size.x, beam->currentDistance - kavoom->offsetWidth);
        EXPECT_TRUE(beam->renderer->tiled);
    } else {
        EXPECT_FLOAT_EQ(box.size().x, beam->currentDistance + 12);
        const float stretch = (beam->currentDistance - caps) / (2 * beam->midSprWidth);
        EXPECT_FLOAT_EQ(beam->midPoint->localScale().x, stretch);
        EXPECT_FLOAT_EQ(beam->renderer->textureScale.x, stretch);
    }
    EXPECT_TRUE(opponent.fighter->taken.empty());
}

TEST_P(Beam, AMirroredBeamGrowsTheOtherWay) {
    MakeFacingFighters(600);
    bx::GameObject* o = bx::Templates::Instantiate(world(), GetParam());
    ASSERT_NE(o, nullptr);
    o->SetPosition({0, 40, 0});
    o->SetLocalScale({-1, 1, 1});
    auto* beam = o->GetComponent<KiBeam>();
    beam->StartSkill(player.fighter);
    EXPECT_EQ(beam->moveDirection, -1);
    Step(30);
    EXPECT_NEAR(TipX(*beam), -(beam->currentDistance - 1), 0.01f);
    EXPECT_LT(beam->boxCollider2D->WorldCenter().x, 0);
}

TEST_P(Beam, DestroysEveryKiBlastItMeetsAndFliesOn) {
    MakeFacingFighters(600);
    StubBlast* near = MakeBlast({40, 40});
    StubBlast* far = MakeBlast({90, 40});
    StubBlast* aside = MakeBlast({40, 80});  // off the beam's line
    KiBeam* beam = Launch<KiBeam>(GetParam(), player, {0, 40}, {1, 0});
    Step(45);
    EXPECT_GE(near->destroyed, 1);
    EXPECT_GE(far->destroyed, 1);
    EXPECT_EQ(aside->destroyed, 0);
    EXPECT_FALSE(beam->isEndSkill);
    EXPECT_GT(beam->currentDistance, 90);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, Beam, ::testing::Values(kBeam, kChargedBeam), [](const auto& info) {
    return std::string(info.param == std::string(kBeam) ? "Kavoom" : "FingerBeam");
});

TEST_F(BeamFixture, ABeamBackFromItsPoolWaitsInItsShortestFormForItsNextStartAndStrikesAgain) {
    MakeFacingFighters();
    constexpr const char* kPool = "InGameEffect";
    bx::GameObject* o = world().pools().Take(kPool, kBeam, nullptr, bx::Vec3{-50, kGroundY, 0});
    ASSERT_NE(o, nullptr);
    auto* beam = o->GetComponent<KiBeam>();
    beam->StartSkill(player.fighter);
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    ASSERT_TRUE(world().pools().Return(kPool, o));

    ASSERT_EQ(world().pools().Take(kPool, kBeam, nullptr, bx::Vec3{-50, kGroundY, 0}), o);
    EXPECT_EQ(beam->currentDistance, beam->minimumLength());
    EXPECT_NEAR(TipX(*beam), -50 + beam->minimumLength(), 0.01f);
    Step(30);
    EXPECT_EQ(beam->currentDistance, beam->minimumLength()) << "moved before its start";
    EXPECT_EQ(opponent.fighter->taken.size(), 6u);

    beam->StartSkill(player.fighter);
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    EXPECT_EQ(opponent.fighter->taken.size(), 12u);
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kFinalHit, kFinalHit}));
}

// A charged beam fired as its move was cut short flies on alone: when it ends it tells no state
// (the owner may be in another move by then) and goes back to its pool rather than hanging on
// screen until its lifetime runs out.
TEST_F(BeamFixture, ABeamFlyingAloneGoesBackToItsPoolWhenItEndsAndTellsNoState) {
    MakeFacingFighters();
    constexpr const char* kPool = "InGameEffect";
    bx::GameObject* o = world().pools().Take(kPool, kChargedBeam, nullptr, bx::Vec3{-50, kGroundY, 0});
    ASSERT_NE(o, nullptr);
    auto* beam = o->GetComponent<KiBeam>();
    beam->StartSkill(player.fighter);
    beam->FlyOnAlone();
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    EXPECT_EQ(opponent.fighter->Count(HitDataIndexName::ULTIMATE_MOVE_0), 1u);
    const auto* member = o->GetComponent<bx::PoolMember>();
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->inPool);
    EXPECT_TRUE(player.state->messages.empty());

    // Taken again, it reports to its move as any beam does.
    ASSERT_EQ(world().pools().Take(kPool, kChargedBeam, nullptr, bx::Vec3{-50, kGroundY, 0}), o);
    beam->StartSkill(player.fighter);
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kFinalHit}));
}

TEST_F(BeamFixture, ABeamWithoutItsPiecesIsLoggedAndStaysPut) {
    MakeFacingFighters();
    const bx::Json doc = bx::Json::parse(R"({"name": "Stub", "tag": "KI_BEAM", "layer": 10,
        "components": [{"type": "Kavoom", "moveSpeed": 200}, {"type": "BoxCollider"}]})");
    bx::GameObject* o = bx::Templates::InstantiateJson(world(), doc, "Stub.json");
    ASSERT_NE(o, nullptr);
    auto* beam = o->GetComponent<KiBeam>();
    beam->StartSkill(player.fighter);
    Step(30);
    EXPECT_TRUE(logs().Contains("beam piece 'midPoint'"));
    EXPECT_TRUE(beam->isEndSkill);
}

TEST_F(BeamFixture, AnOwnerWithoutUltimateHitRecordsIsLoggedAndItsBeamStillEnds) {
    level_.hitDataList.clear();
    MakeFacingFighters();
    KiBeam* beam = Launch<KiBeam>(kBeam, player, {-50, kGroundY}, {1, 0});
    EXPECT_TRUE(logs().Contains("ULTIMATE_MOVE_0"));
    ASSERT_TRUE(StepUntil([&] { return beam->isEndSkill; }, 300));
    EXPECT_TRUE(opponent.fighter->taken.empty());
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kFinalHit}));
}

}  // namespace
}  // namespace beam_test
