// A whole headless match, the computer against the player's side on its control script or against
// the computer on the player's side, from the loading overlay to the results screen: it ends with a winner
// recorded in the game manager, plays the same frame by frame on every run, and allocates nothing per frame
// once the fight is warm.
#include <cstring>
#include <string>

#include "match/ComputerPlayer.h"
#include "match/InGameFixture.h"
#include "match/MatchAutopilot.h"
#include "platform/core/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/GoldenHash.h"

namespace match_test {
namespace {

// Of max HP both fighters keep once the fight starts, so the match ends in a few seconds.
constexpr float kShortFightHp = 0.12f;
constexpr int kMaxFightFrames = 60 * 60;

struct Played {
    std::string record;  // the fighters' states, frame by frame
    bool decided = false;
    bool playerWon = false;
    bool recordedWin = false;
    int fightFrames = 0;
    bool results = false;
};

class FullMatchTest : public InGameFixture {
protected:
    static void Append(std::string& record, const BaseCharacter* f) {
        if (!f) return;
        const bx::Vec3 p = f->gameObject().position();
        const float values[] = {p.x, p.y, f->KI()};
        char bytes[sizeof values];
        std::memcpy(bytes, values, sizeof values);
        record.append(bytes, sizeof bytes);
        record += std::to_string(f->HP()) + ":" + std::to_string(int(f->stateID())) + ";";
    }

    // computerPlayer: the computer decides for the player's side too; else its control script.
    Played Play(bool computerPlayer) {
        Played out;
        if (!computerPlayer) GlobalGUI::I().gameObject().AddComponent<MatchAutopilot>();
        StartMatch();
        if (computerPlayer) {
            // The battle scene is up once the overlay has covered the screen; its first frame
            // builds the fighters, so the factory goes in before that frame.
            for (int i = 0; i < 120 && !InGameManager::Exists(); ++i) Step();
            if (!InGameManager::Exists() || match().playerP1) return out;
            match().playerFactory = &MakeComputerPlayer;
        }
        if (!StepUntilFighting()) return out;
        for (BaseCharacter* f : {match().playerP1, match().npcP2})
            f->SetHP(int32_t(float(f->maxHP) * kShortFightHp));
        for (int frame = 0; frame < kMaxFightFrames && !match().decided(); ++frame) {
            Step();
            Append(out.record, match().playerP1);
            Append(out.record, match().npcP2);
            out.record += '\n';
            ++out.fightFrames;
        }
        out.decided = match().decided();
        out.playerWon = match().playerWon();
        for (int i = 0; i < 600 && stacks().TopMenuName() != "RewardMenu"; ++i) Step();
        out.results = stacks().TopMenuName() == "RewardMenu";
        out.recordedWin = GameManager::I().isWin;
        return out;
    }
};

TEST_F(FullMatchTest, AMatchEndsWithAWinnerRecordedAndPlaysTheSameFrameByFrameTwice) {
    for (const bool computerPlayer : {false, true}) {
        SCOPED_TRACE(computerPlayer ? "computer against computer" : "computer against the player's script");
        const Played first = Play(computerPlayer);
        ASSERT_TRUE(first.decided) << "no winner after " << first.fightFrames << " frames";
        EXPECT_TRUE(first.results);
        EXPECT_EQ(first.recordedWin, first.playerWon);
        RestartRun();
        const Played second = Play(computerPlayer);
        ASSERT_TRUE(second.decided);
        EXPECT_EQ(second.fightFrames, first.fightFrames);
        EXPECT_EQ(bx::test::HashOf(second.record), bx::test::HashOf(first.record)) << "the two runs part";
        EXPECT_EQ(Errors(), 0u) << ErrorLines();
        std::printf("%s: fight of %d frames, %s won\n",
                    computerPlayer ? "computer player" : "scripted player", first.fightFrames,
                    first.playerWon ? "the player" : "the opponent");
        RestartRun();
    }
}

TEST_F(FullMatchTest, TheFightAllocatesNothingPerFrameAfterItsWarmUp) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    GlobalGUI::I().gameObject().AddComponent<MatchAutopilot>();
    StartMatch();
    ASSERT_TRUE(StepUntilFighting());
    Step(240);  // warm-up: first hits, effects, combo counters and their texts
    const long before = bx::test::ThreadAllocations();
    int frames = 0;
    for (; frames < 600 && !match().decided(); ++frames) Step();
    const long allocations = bx::test::ThreadAllocations() - before;
    EXPECT_EQ(allocations, 0) << "over " << frames << " frames of the fight";
    EXPECT_GT(hud().mHitCounterP1 + hud().mHitCounterP2 + match().playerP1->lastHitTaken.count +
                  match().npcP2->lastHitTaken.count,
              0)
        << "nobody was hit: the measure proves little";
}

}  // namespace
}  // namespace match_test
