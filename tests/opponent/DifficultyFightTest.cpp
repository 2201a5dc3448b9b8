// A minute of fight between a scripted player and the computer at each difficulty and each of a
// few seeds, on the training ground under training rules (nobody falls, so the whole minute is
// fought): how often the computer used each of its actions, rising with the difficulty where its
// records rise; and the
// frame-by-frame record of a run is the same for the same seed and differs for another.
//
//   BRAWLIX_AI_TALLY=1 ./opponent_tests --gtest_filter='DifficultyFight*'   # prints the table
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "opponent/OpponentFixture.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace opponent_test {
namespace {

using bx::InputAxis;
using bx::InputButton;

constexpr int kFightFrames = 60 * 60;  // 60 s at the fixed step

struct FrameRecord {
    StateID npc = StateID::NullStateID;
    TaskIndex task = TaskIndex::None;
    int32_t npcHP = 0, playerHP = 0;
    float npcKI = 0, npcX = 0, npcY = 0;
    bool operator==(const FrameRecord&) const = default;
};

struct FightRun {
    NpcControl::ActionTally tally;
    std::vector<FrameRecord> trace;
};

// The player's loop, 4 s long: walks in, a four-step combo, a ki blast, the super move out of a
// charge, a guard, a step back.
void ScriptPlayer(bx::ScriptedInput& p) {
    p.loop = true;
    p.SetAxis(0, InputAxis::Horizontal, 1);
    p.SetAxis(20, InputAxis::Horizontal, 0);
    for (uint32_t f : {25u, 42u, 59u, 77u}) p.Tap(f, InputButton::ATK);
    p.Tap(110, InputButton::KI);
    p.Press(140, InputButton::CHARGE);
    p.Tap(165, InputButton::ATK);
    p.Release(166, InputButton::CHARGE);
    p.Press(190, InputButton::BLOCK);
    p.Release(215, InputButton::BLOCK);
    p.SetAxis(220, InputAxis::Horizontal, -1);
    p.SetAxis(232, InputAxis::Horizontal, 0);
    p.Tap(240, InputButton::SCREEN_TAB);  // the loop's length
}

class DifficultyFight : public OpponentTest {
protected:
    FightRun Fight(GameDifficult difficulty, uint64_t seed) {
        FightRun run;
        world().random().Seed(seed);
        SandboxSettings s = match_test::Choice("DARO", 1, "ZANTO");
        s.dummy = DummyMode::AI;
        s.difficulty = difficulty;
        s.rules = SandboxRules::Training;
        EXPECT_TRUE(sandbox.Build(world(), s));
        if (!sandbox.npc) return run;
        npc = sandbox.npc;
        ScriptPlayer(sandbox.controls->script);
        sandbox.controls->UseScript();
        for (int f = 0; f < kFightFrames; ++f) {
            Step();
            const bx::Vec3 at = npc->gameObject().position();
            run.trace.push_back({npc->stateID(), npc->aiControl->currentTask, npc->HP(), sandbox.player->HP(),
                                 npc->KI(), at.x, at.y});
        }
        run.tally = npc->tally;
        return run;
    }
};

const char* kNames[] = {"EASY", "NORMAL", "HARD", "HELL"};

// The seeds each difficulty fights a minute with; the table sums them (a few minutes are too few
// ultimates and transformations to tell neighbouring levels apart).
constexpr uint64_t kSeeds[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

TEST_F(DifficultyFight,
       EachLevelFightsAMinuteAndTheHarderOnesAnswerGuardTeleportChargeStrikeLaunchAndTransformMore) {
    std::vector<NpcControl::ActionTally> tallies(4);
    for (int d = 0; d < 4; ++d) {
        for (uint64_t seed : kSeeds) {
            RestartWorld();
            sandbox = FighterSandbox{};
            match_test::RegisterGameComponentsForTests();
            const NpcControl::ActionTally t = Fight(GameDifficult(d), seed).tally;
            EXPECT_GT(t.combo + t.superMove + t.counter, 0) << kNames[d] << " never struck, seed " << seed;
            NpcControl::ActionTally& sum = tallies[size_t(d)];
            for (auto [to, from] : {std::pair{&sum.combo, t.combo},
                                    {&sum.superMove, t.superMove},
                                    {&sum.counter, t.counter},
                                    {&sum.answer, t.answer},
                                    {&sum.guard, t.guard},
                                    {&sum.teleport, t.teleport},
                                    {&sum.kiShot, t.kiShot},
                                    {&sum.charge, t.charge},
                                    {&sum.transform, t.transform},
                                    {&sum.ultimate, t.ultimate}})
                *to += from;
        }
    }
    if (std::getenv("BRAWLIX_AI_TALLY")) {
        std::printf(
            "| difficulty | combo | super move | counter | answer | guard | teleport | ki shot | charge | "
            "transform | ultimate |\n");
        for (int d = 0; d < 4; ++d) {
            const auto& t = tallies[size_t(d)];
            std::printf("| %s | %d | %d | %d | %d | %d | %d | %d | %d | %d | %d |\n", kNames[d], t.combo,
                        t.superMove, t.counter, t.answer, t.guard, t.teleport, t.kiShot, t.charge,
                        t.transform, t.ultimate);
        }
    }
    for (const auto& t : tallies) EXPECT_GT(t.charge, 0);
    // The records raise the answers to the player's moves, the guard, the teleports, the charging,
    // the super move and the ultimate from level to level, and transforming from EASY to the top
    // two. (Combos run longer rather than more often; ki shots and counters give way to melee;
    // Zanto has one transformation to make, so the top levels all but always make it.)
    for (int d = 1; d < 4; ++d) {
        const auto& lower = tallies[size_t(d - 1)];
        const auto& t = tallies[size_t(d)];
        EXPECT_GT(t.answer, lower.answer) << kNames[d];
        EXPECT_GE(t.guard, lower.guard) << kNames[d];
        EXPECT_GT(t.teleport, lower.teleport) << kNames[d];
        EXPECT_GT(t.charge, lower.charge) << kNames[d];
        EXPECT_GT(t.superMove, lower.superMove) << kNames[d];
        EXPECT_GT(t.ultimate, lower.ultimate) << kNames[d];
    }
    EXPECT_GT(tallies[3].guard, tallies[0].guard);
    EXPECT_GT(tallies[2].transform, tallies[0].transform);
    EXPECT_GT(tallies[3].transform, tallies[0].transform);
}

TEST_F(DifficultyFight, TheSameSeedReplaysTheFightFrameByFrameAndAnotherSeedChoosesOtherwise) {
    const FightRun first = Fight(GameDifficult::HARD, 7);
    RestartWorld();
    sandbox = FighterSandbox{};
    match_test::RegisterGameComponentsForTests();
    const FightRun again = Fight(GameDifficult::HARD, 7);
    ASSERT_EQ(first.trace.size(), again.trace.size());
    for (size_t f = 0; f < first.trace.size(); ++f)
        ASSERT_EQ(first.trace[f], again.trace[f]) << "frame " << f;

    RestartWorld();
    sandbox = FighterSandbox{};
    match_test::RegisterGameComponentsForTests();
    const FightRun other = Fight(GameDifficult::HARD, 8);
    size_t differ = 0;
    for (size_t f = 0; f < first.trace.size() && f < other.trace.size(); ++f)
        differ += first.trace[f].task != other.trace[f].task ? 1 : 0;
    EXPECT_GT(differ, 60u) << "another seed should lead the computer to other tasks";
}

}  // namespace
}  // namespace opponent_test
