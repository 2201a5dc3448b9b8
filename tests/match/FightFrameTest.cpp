// The fight's frame on the training ground: which pieces it takes from the world, pieces built
// during the fight, and the world taking them back when the frame goes.
#include "match/FightFrame.h"

#include "fighter/player/PlayerControl.h"
#include "match/MatchFixture.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "skills/effects/FighterEffectSpam.h"
#include "support/AllocationCounter.h"

namespace match_test {
namespace {

class FightFrameTest : public MatchFixture {};

TEST_F(FightFrameTest, DrivesBothFightersPartsAndTakesPiecesBuiltDuringTheFight) {
    FighterSandbox sandbox;
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
    FightFrame& frame = *sandbox.frame;
    Step();
    EXPECT_EQ(frame.DrivenCount(FightStep::Movement), 2u);
    EXPECT_EQ(frame.DrivenCount(FightStep::Animation), 3u);  // two skeletons and the attack box probe
    EXPECT_EQ(frame.DrivenCount(FightStep::Hits), 2u);
    // The sandbox's controls, its battle events and its partner tools.
    EXPECT_EQ(frame.DrivenCount(FightStep::Match), 3u);
    EXPECT_GE(frame.DrivenCount(FightStep::Camera), 2u);
    EXPECT_GE(frame.DrivenCount(FightStep::Hud), 4u);  // two panels, the overlay and the training tools
    EXPECT_TRUE(sandbox.player->driven());

    // A pool that grows mid-fight: its new projectiles belong to the frame from the next step.
    const size_t projectiles = frame.DrivenCount(FightStep::Projectiles);
    sandbox.player->effectSpam->AddNewTemplate("Skills/Ultimates/Beam", 2, 2);
    Step();
    EXPECT_GT(frame.DrivenCount(FightStep::Projectiles), projectiles);

    // Without its frame the fight goes on from the pieces' own Update.
    world().Destroy(&frame);
    Step();
    EXPECT_FALSE(sandbox.player->driven());
    const int32_t hp = sandbox.opponent->HP();
    sandbox.controls->UseScript();
    for (uint32_t f : {1u, 18u}) sandbox.controls->script.Tap(f, bx::InputButton::ATK);
    sandbox.player->gameObject().SetPosition({-10, 14, 0});
    sandbox.opponent->gameObject().SetPosition({10, 14, 0});
    Step(40);
    EXPECT_LT(sandbox.opponent->HP(), hp) << "the player's strike landed without a frame";
}

TEST_F(FightFrameTest, AnExchangeOfBlowsAllocatesNothingOnceItsPiecesAreBuilt) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    FighterSandbox sandbox;
    SandboxSettings settings = Choice("DARO", 1, "ZANTO");
    settings.dummy = DummyMode::Guard;
    ASSERT_TRUE(sandbox.Build(world(), settings));
    sandbox.controls->UseScript();
    for (uint32_t f = 5; f < 400; f += 17) sandbox.controls->script.Tap(f, bx::InputButton::ATK);
    sandbox.player->gameObject().SetPosition({-10, 14, 0});
    sandbox.opponent->gameObject().SetPosition({10, 14, 0});
    Step(120);  // every piece of the exchange has been built and used once
    const long before = bx::test::ThreadAllocations();
    Step(120);
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
}

}  // namespace
}  // namespace match_test
