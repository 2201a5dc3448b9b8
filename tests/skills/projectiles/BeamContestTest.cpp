// Two ultimate beams that meet: facing fighters lock them in a pushing contest that each owner's
// pushes decide; beams whose fighters are not in each other's line pass through each other.
#include <gtest/gtest.h>

#include "skills/projectiles/BeamFixture.h"
#include "support/AllocationCounter.h"

namespace beam_test {
namespace {

using Hit = HitDataIndexName;

class BeamContest : public BeamFixture {
protected:
    // Both beams launched and locked.
    std::pair<KiBeam*, KiBeam*> Lock(const char* path = kBeam) {
        MakeFacingFighters();
        auto beams = LaunchFacingBeams(path);
        EXPECT_TRUE(StepUntil([&] { return beams.first->canHitOp && beams.second->canHitOp; }, 120));
        return beams;
    }
    // Each side taps its push every so many frames (0: never).
    void Push(KiBeam& mine, KiBeam& theirs, int frames, int myEvery, int theirEvery) {
        for (int i = 1; i <= frames; ++i) {
            if (myEvery && i % myEvery == 0) mine.OwnerPushSpeed(40);
            if (theirEvery && i % theirEvery == 0) theirs.OwnerPushSpeed(40);
            Step();
        }
    }
};

TEST_F(BeamContest, FacingBeamsLockTellBothOwnersOnceAndHoldTheMeetingPointWhileNobodyPushes) {
    for (const char* path : {kBeam, kChargedBeam}) {
        SCOPED_TRACE(path);
        RestartWorld();
        auto [mine, theirs] = Lock(path);
        EXPECT_EQ(player.state->messages, (std::vector<Message>{kLocked}));
        EXPECT_EQ(opponent.state->messages, (std::vector<Message>{kLocked}));
        const float meeting = TipX(*mine), theirMeeting = TipX(*theirs);
        // Equal beams meet halfway (the thin beam's cast reaches a little past its tip).
        EXPECT_NEAR(meeting, 0, 8);
        EXPECT_NEAR(theirMeeting, 0, 8);
        Step(120);
        EXPECT_NEAR(TipX(*mine), meeting, 0.01f);
        EXPECT_NEAR(TipX(*theirs), theirMeeting, 0.01f);
        // Locked beams stop at each other: neither body is struck.
        EXPECT_TRUE(player.fighter->taken.empty());
        EXPECT_TRUE(opponent.fighter->taken.empty());
        EXPECT_EQ(player.state->messages.size(), 1u);
    }
}

TEST_F(BeamContest, TheSidePushingMoreOftenDrivesTheMeetingPointBackUntilTheWeakerBeamLoses) {
    auto [mine, theirs] = Lock();
    // The player taps every 6 frames, the opponent every 15: the meeting point moves to the right.
    float last = TipX(*mine);
    int lostAt = -1;
    for (int second = 0; second < 6 && lostAt < 0; ++second) {
        Push(*mine, *theirs, 60, 6, 15);
        EXPECT_GT(TipX(*mine), last) << "second " << second;
        last = TipX(*mine);
        if (theirs->isEndSkill) lostAt = second;
    }
    ASSERT_GE(lostAt, 0) << "the weaker beam never lost";
    EXPECT_LT(theirs->currentDistance, theirs->minimumLength());
    EXPECT_EQ(opponent.state->messages, (std::vector<Message>{kLocked, kContestLost}));
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kLocked}));

    // The lost beam is out of the way: the winner runs on and strikes its fighter to the end.
    // Copied into the lambda: clang 14 cannot capture a structured binding.
    ASSERT_TRUE(StepUntil([winner = mine] { return winner->isEndSkill; }, 300));
    EXPECT_EQ(opponent.fighter->Count(Hit::ULTIMATE_MOVE_1), 5u);
    EXPECT_EQ(opponent.fighter->Count(Hit::ULTIMATE_MOVE_0), 1u);
    EXPECT_EQ(player.state->messages, (std::vector<Message>{kLocked, kFinalHit}));
    EXPECT_EQ(opponent.state->messages.size(), 2u) << "the lost contest is told once";
    EXPECT_TRUE(player.fighter->taken.empty());
}

// Whether each beam's owner has the other fighter's body in its line decides the lock.
struct Sight {
    const char* name;
    bool playerInLine, opponentInLine;
};
class BeamsOutOfLine : public BeamContest, public ::testing::WithParamInterface<Sight> {};

TEST_P(BeamsOutOfLine, DoNotLockAndPassThroughEachOther) {
    // A fighter is in the other beam's line when it stands at the beams' height; else high above.
    const Sight s = GetParam();
    MakeFacingFighters(120, s.opponentInLine ? kGroundY : 120, s.playerInLine ? kGroundY : 120);
    auto [mine, theirs] = LaunchFacingBeams();
    Step(60);
    EXPECT_TRUE(mine->isCheckHitKiBeam && theirs->isCheckHitKiBeam) << "the beams never met";
    EXPECT_FALSE(mine->canHitOp || theirs->canHitOp);
    EXPECT_GT(TipX(*mine), theirs->startPoint->position().x) << "the player's beam did not pass through";
    EXPECT_LT(TipX(*theirs), mine->startPoint->position().x) << "the opponent's beam did not pass through";
    for (const Side* side : {&player, &opponent})
        for (const Message& m : side->state->messages) EXPECT_NE(m, kLocked);
}

INSTANTIATE_TEST_SUITE_P(Sights, BeamsOutOfLine,
                         ::testing::Values(Sight{"NeitherInLine", false, false},
                                           Sight{"OnlyTheOpponentInLine", false, true},
                                           Sight{"OnlyThePlayerInLine", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamContest, ALockedContestAllocatesNothingPerFrame) {
    if (!bx::test::CountingAllocations())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    auto [mine, theirs] = Lock();
    Push(*mine, *theirs, 30, 6, 6);  // warm-up
    const long before = bx::test::ThreadAllocations();
    Push(*mine, *theirs, 120, 6, 6);
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
    EXPECT_TRUE(mine->canHitOp && !mine->isEndSkill && !theirs->isEndSkill)
        << "the contest ended while counting";
}

}  // namespace
}  // namespace beam_test
