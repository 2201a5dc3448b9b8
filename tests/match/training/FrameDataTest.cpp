// Frame data, meter and input display from synthetic frames (where every number is known), then
// from a real fight of the training ground: its moves against their animations' "Hit" events, the
// meter of a landed combo, the input display of a scripted input, and frame stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/TrainingOverlay.h"
#include "match/training/FrameData.h"
#include "match/training/FrameMeter.h"
#include "match/training/InputHistory.h"
#include "match/training/TrainingKeys.h"
#include "match/training/TrainingTools.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonData.h"

namespace match_test {
namespace {

using bx::InputAxis, bx::InputButton;

// A move of `frames` frames whose box is live on frames [liveFrom, liveTo] (1-based; 0: never).
std::vector<FrameSample> Move(int frames, int liveFrom, int liveTo) {
    std::vector<FrameSample> out(static_cast<size_t>(frames));
    for (int f = 1; f <= frames; ++f) {
        FrameSample& s = out[size_t(f - 1)];
        s.attacking = true;
        s.newMove = f == 1;
        s.boxLive = liveFrom > 0 && f >= liveFrom && f <= liveTo;
    }
    return out;
}

struct MoveCase {
    const char* name;
    int frames, liveFrom, liveTo;
    int startup, active, recovery;
};

class FrameDataMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FrameDataMoves, CountsStartupActiveAndRecoveryFromTheLiveFrames) {
    const MoveCase& c = GetParam();
    FrameDataMeter data;
    data.Push({}, {});  // free before
    std::vector<FrameKind> kinds;
    for (const FrameSample& s : Move(c.frames, c.liveFrom, c.liveTo)) {
        data.Push(s, {});
        kinds.push_back(data.kind(FrameDataMeter::kPlayer));
        EXPECT_FALSE(data.last().valid) << "the move is not over yet";
    }
    data.Push({}, {});  // free again: the move is over
    const MoveFrameData& d = data.last();
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.hasBox, c.liveFrom > 0);
    EXPECT_EQ(d.startup, c.startup);
    EXPECT_EQ(d.active, c.active);
    EXPECT_EQ(d.recovery, c.recovery);
    EXPECT_EQ(d.total, c.frames);
    EXPECT_FALSE(d.hasOnHit || d.hasOnGuard) << "it reached nobody";
    // The meter's kinds say the same, frame by frame.
    for (int f = 1; f <= c.frames; ++f) {
        const FrameKind want = c.liveFrom == 0 || f < c.liveFrom
                                   ? (c.liveFrom ? FrameKind::Startup : FrameKind::Startup)
                               : f <= c.liveTo ? FrameKind::Active
                                               : FrameKind::Recovery;
        EXPECT_EQ(kinds[size_t(f - 1)], want) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FrameDataMoves,
                         ::testing::Values(MoveCase{"live_6_to_8", 11, 6, 8, 6, 3, 3},
                                           MoveCase{"live_first_frame", 4, 1, 1, 1, 1, 3},
                                           MoveCase{"live_to_the_end", 9, 3, 9, 3, 7, 0},
                                           MoveCase{"no_box", 7, 0, 0, 0, 0, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameData, ANewMoveRightAfterAnotherEndsTheFirstAndStartsItsOwnCount) {
    FrameDataMeter data;
    for (const FrameSample& s : Move(10, 4, 5)) data.Push(s, {});
    const auto second = Move(6, 2, 2);
    data.Push(second[0], {});  // the combo's next step, no free frame between
    ASSERT_TRUE(data.last().valid);
    EXPECT_EQ(data.last().startup, 4);
    EXPECT_EQ(data.last().recovery, 5);
    for (size_t i = 1; i < second.size(); ++i) data.Push(second[i], {});
    data.Push({}, {});
    EXPECT_EQ(data.last().startup, 2);
    EXPECT_EQ(data.last().active, 1);
    EXPECT_EQ(data.last().recovery, 4);
}

// The partner's side of an exchange: struck (or guarded) on a frame, then `stun` more frames
// unable to act.
struct AdvantageCase {
    const char* name;
    bool guarded;
    int moveFrames, liveFrom, liveTo;  // the attacker's move; the hit lands on liveFrom
    int stun;                          // the partner's frames in stun after the contact frame
    int advantage;
};

class FrameDataAdvantage : public ::testing::TestWithParam<AdvantageCase> {};

TEST_P(FrameDataAdvantage, IsTheFramePartnerActsMinusTheFrameTheAttackerActs) {
    const AdvantageCase& c = GetParam();
    FrameDataMeter data;
    const auto move = Move(c.moveFrames, c.liveFrom, c.liveTo);
    const int total = c.moveFrames + c.stun + 10;
    std::vector<FrameKind> partnerKinds;
    for (int f = 1; f <= total; ++f) {
        FrameSample player = f <= c.moveFrames ? move[size_t(f - 1)] : FrameSample{};
        FrameSample partner;
        if (f == c.liveFrom) {
            (c.guarded ? partner.guarded : partner.struck) = true;
            partner.hitStun = !c.guarded;
        } else if (f > c.liveFrom && f <= c.liveFrom + c.stun) {
            partner.hitStun = !c.guarded;
            partner.guarded = c.guarded;  // a guard held under a string of guarded frames
        }
        data.Push(player, partner);
        partnerKinds.push_back(data.kind(FrameDataMeter::kPartner));
    }
    const MoveFrameData& d = data.last();
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(c.guarded ? d.hasOnGuard : d.hasOnHit, true);
    EXPECT_EQ(c.guarded ? d.hasOnHit : d.hasOnGuard, false);
    EXPECT_EQ(c.guarded ? d.onGuard : d.onHit, c.advantage);
    const FrameKind stunKind = c.guarded ? FrameKind::GuardStun : FrameKind::HitStun;
    EXPECT_EQ(partnerKinds[size_t(c.liveFrom - 1)], stunKind);
    EXPECT_EQ(partnerKinds[size_t(c.liveFrom + c.stun - 1)], stunKind);
    EXPECT_EQ(partnerKinds[size_t(c.liveFrom + c.stun)], FrameKind::Free);
}

// An 11-frame move hitting on its 6th frame: the attacker can act on move frame 12; a partner in
// stun on the contact frame and 12 more acts on frame 6 + 13 = 19: +7. With a 2-frame stun it
// acts on frame 9: -3.
INSTANTIATE_TEST_SUITE_P(Table, FrameDataAdvantage,
                         ::testing::Values(AdvantageCase{"hit_long_stun", false, 11, 6, 8, 12, 7},
                                           AdvantageCase{"hit_short_stun", false, 11, 6, 8, 2, -3},
                                           AdvantageCase{"guard_one_frame", true, 11, 6, 8, 0, -5},
                                           AdvantageCase{"guard_late_recovery", true, 14, 4, 4, 0, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameMeter, KeepsTheLast120FramesOldestFirstAndDrawsThemAsRuns) {
    FrameMeter meter;
    for (int i = 0; i < 130; ++i)
        meter.Push(i < 125 ? FrameKind::Free : FrameKind::Active,
                   i % 2 ? FrameKind::HitStun : FrameKind::Free);
    ASSERT_EQ(meter.size(), FrameMeter::kFrames);
    EXPECT_EQ(meter.at(0, 0), FrameKind::Free);
    EXPECT_EQ(meter.at(0, 119), FrameKind::Active);
    EXPECT_EQ(meter.at(1, 0), FrameKind::Free);  // frame 10, even
    EXPECT_EQ(meter.at(1, 1), FrameKind::HitStun);
    std::vector<std::pair<size_t, FrameKind>> runs;
    meter.ForEachRun(0, [&](size_t, size_t length, FrameKind kind) { runs.push_back({length, kind}); });
    EXPECT_EQ(runs,
              (std::vector<std::pair<size_t, FrameKind>>{{115, FrameKind::Free}, {5, FrameKind::Active}}));
}

TEST(InputHistory, MergesEqualFramesCountsThemAndKeepsTheNewest20) {
    InputHistory h;
    auto entry = [](uint8_t dir, uint8_t buttons) { return InputHistory::Entry{dir, buttons, 1}; };
    for (int i = 0; i < 5; ++i) h.Push(entry(6, 0));
    h.Push(entry(6, 1));
    h.Push(entry(5, 0));
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h.at(0).direction, 5);
    EXPECT_EQ(h.at(1).buttons, 1);
    EXPECT_EQ(h.at(2).frames, 5u);
    for (int i = 0; i < 30; ++i) h.Push(entry(uint8_t(1 + i % 9), 0));
    EXPECT_EQ(h.size(), InputHistory::kEntries);
    EXPECT_EQ(h.at(0).direction, 1 + 29 % 9);
    EXPECT_EQ(InputHistory::Direction(-1, 1), 7);
    EXPECT_EQ(InputHistory::Direction(0.3f, -0.9f), 2);
    EXPECT_STREQ(InputHistory::Arrow(6), "→");
}

TEST(TrainingKeys, EveryBindingIsListedOnceWithItsWordsAndNoTwoShareAKeyOrChord) {
    for (size_t i = 0; i < kTrainingKeys.size(); ++i) {
        const TrainingBinding& a = kTrainingKeys[i];
        EXPECT_TRUE(a.keyName && *a.keyName && a.does && *a.does) << i;
        for (size_t j = i + 1; j < kTrainingKeys.size(); ++j) {
            const TrainingBinding& b = kTrainingKeys[j];
            EXPECT_FALSE(a.key == b.key && a.shift == b.shift) << a.keyName << " / " << b.keyName;
            EXPECT_FALSE(a.padButton != kNoPadButton && a.padButton == b.padButton) << a.padName;
        }
    }
}

// ---- In the training ground -------------------------------------------------------------------

class TrainingToolsTest : public MatchFixture {
protected:
    // Daro beside Zanto, close enough for the combo to land; the player on a script.
    bool Build(DummyMode dummy = DummyMode::Stand) {
        SandboxSettings settings = Choice("DARO", 1, "ZANTO");
        settings.dummy = dummy;
        if (!sandbox.Build(world(), settings)) return false;
        sandbox.controls->openToTeleport = nullptr;
        sandbox.controls->UseScript();
        sandbox.player->gameObject().SetPosition({-25, 14, 0});
        sandbox.opponent->gameObject().SetPosition({25, 14, 0});
        sandbox.player->UpdateFacingEnemy();
        sandbox.opponent->UpdateFacingEnemy();
        return true;
    }
    bx::ScriptedInput& script() { return sandbox.controls->script; }
    TrainingTools& tools() { return *sandbox.tools; }

    // The frame number (1-based, in the move) at which the animation's first "Hit" fires: the
    // move's first frame already advances its animation by one step.
    static int HitFrameOf(const bx::SkeletonAnimator& body, std::string_view animation) {
        const bx::SkeletonData* data = body.data();
        const int index = data ? data->FindAnimation(animation) : -1;
        if (index < 0) return -1;
        for (const bx::EventKey& key : data->animations()[size_t(index)].events)
            if (data->eventNames()[size_t(key.event)] == "Hit")
                return std::max(1, int(std::ceil(key.time * 60.0f - 1e-3f)));
        return -1;
    }

    FighterSandbox sandbox;
};

TEST_F(TrainingToolsTest, RealComboStepsShowTheStartupOfTheirAnimationsHitEvents) {
    ASSERT_TRUE(Build());
    script().Tap(5, InputButton::ATK);
    script().Tap(22, InputButton::ATK);
    bx::SkeletonAnimator& body = *sandbox.player->GetComponent<BonvexAnimator>()->mSkeletonAnimation;
    std::vector<std::string> animations;  // each move's animation, in order
    std::vector<MoveFrameData> moves;     // each finished move as the panel last showed it
    for (int f = 0; f < 90; ++f) {
        Step();
        const std::string name(sandbox.player->GetComponent<BonvexAnimator>()->CurrentAnimationName());
        if (sandbox.player->stateID() == StateID::AtkComboStateID &&
            (animations.empty() || animations.back() != name))
            animations.push_back(name);
        const FrameDataMeter& data = tools().data();
        if (data.moveCount() > moves.size()) moves.resize(data.moveCount());
        if (data.moveCount() > 0) moves[data.moveCount() - 1] = data.last();
    }
    ASSERT_EQ(animations.size(), 2u) << "two combo steps were played";
    ASSERT_EQ(moves.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(animations[i]);
        EXPECT_TRUE(moves[i].hasBox);
        EXPECT_EQ(moves[i].startup, HitFrameOf(body, animations[i]));
        EXPECT_GE(moves[i].active, 1);
        EXPECT_GE(moves[i].total, moves[i].startup + moves[i].active - 1);
    }
    // The first step's partner never got to act before the second struck: a true combo has no
    // advantage to show; the second's is measured once both could act.
    EXPECT_FALSE(moves[0].hasOnHit);
    EXPECT_TRUE(moves[1].hasOnHit);
    std::printf(
        "combo steps: %s start-up %d active %d recovery %d; %s start-up %d active %d recovery %d on hit "
        "%+d\n",
        animations[0].c_str(), moves[0].startup, moves[0].active, moves[0].recovery, animations[1].c_str(),
        moves[1].startup, moves[1].active, moves[1].recovery, moves[1].onHit);
}

TEST_F(TrainingToolsTest, TheMeterOfALandedComboStepShowsStartupActiveRecoveryAndTheHitStun) {
    ASSERT_TRUE(Build());
    script().Tap(5, InputButton::ATK);
    Step(80);
    const FrameMeter& meter = tools().meter();
    // The player's row, run by run: free, start-up, active, then recovery (or straight to free
    // when the box was live to the move's end), free again.
    std::vector<FrameKind> player, partner;
    meter.ForEachRun(0, [&](size_t, size_t, FrameKind k) { player.push_back(k); });
    meter.ForEachRun(1, [&](size_t, size_t, FrameKind k) { partner.push_back(k); });
    ASSERT_GE(player.size(), 4u);
    EXPECT_EQ(player[0], FrameKind::Free);
    EXPECT_EQ(player[1], FrameKind::Startup);
    EXPECT_EQ(player[2], FrameKind::Active);
    EXPECT_EQ(player.back(), FrameKind::Free);
    EXPECT_EQ(partner, (std::vector<FrameKind>{FrameKind::Free, FrameKind::HitStun, FrameKind::Free}));
    // The runs' lengths agree with the panel's numbers.
    size_t startupFrames = 0;
    meter.ForEachRun(
        0, [&](size_t, size_t n, FrameKind k) { startupFrames += k == FrameKind::Startup ? n : 0; });
    EXPECT_EQ(int(startupFrames) + 1, tools().data().last().startup);
}

TEST_F(TrainingToolsTest, TheInputDisplayListsEachInputWithTheFramesItWasHeld) {
    ASSERT_TRUE(Build());
    tools().inputDisplay = true;
    script().SetAxis(0, InputAxis::Horizontal, 1);
    script().Press(10, InputButton::BLOCK);
    script().SetAxis(10, InputAxis::Horizontal, 0);
    script().Release(16, InputButton::BLOCK);
    script().Tap(20, InputButton::KI);
    Step(25);
    const InputHistory& h = tools().inputs();
    ASSERT_EQ(h.size(), 5u);
    // Newest first: nothing after the tap, the tap's frame, nothing, the guard, walking right.
    EXPECT_EQ(h.at(0).direction, 5);
    EXPECT_EQ(h.at(0).frames, 4u);
    EXPECT_EQ(h.at(1).buttons, 1u << size_t(InputButton::KI));
    EXPECT_EQ(h.at(1).frames, 1u);
    EXPECT_EQ(h.at(2).frames, 4u);
    EXPECT_EQ(h.at(3).buttons, 1u << size_t(InputButton::BLOCK));
    EXPECT_EQ(h.at(3).frames, 6u);
    EXPECT_EQ(h.at(4).direction, 6);
    EXPECT_EQ(h.at(4).frames, 10u);
    EXPECT_EQ(tools().inputText(3), "  6  ·  GRD");
    EXPECT_EQ(tools().inputText(4), " 10  → ");
}

// One fight frame, as the stepping test compares it.
struct Snapshot {
    StateID player, dummy;
    int32_t playerHP, dummyHP;
    float px, py, dx, dy;
    bool operator==(const Snapshot&) const = default;
};

TEST_F(TrainingToolsTest, SteppingRunsExactlyOneFightFrameAPressAndTheSameFightAsLeftToRun) {
    constexpr int kFrames = 70;
    const uint32_t taps[] = {5, 22, 39};
    auto record = [&](bool stepped) {
        std::vector<Snapshot> out;
        EXPECT_TRUE(Build());
        // Stepped, fight frame f runs on world frame 2f + 2 (every other world frame stands
        // still): the script's inputs go on the frames that run.
        for (uint32_t t : taps) script().Tap(stepped ? 2 * t + 2 : t, InputButton::ATK);
        if (stepped) tools().SetStepping(true);
        if (stepped) Step();  // stands still
        for (int f = 0; f < kFrames; ++f) {
            if (stepped) {
                const uint64_t before = tools().data().frames();
                tools().Step();
                Step();  // the request is read: the next world step runs one frame
                EXPECT_EQ(tools().data().frames(), before) << "nothing runs before the frame asked for";
                Step();
                EXPECT_EQ(tools().data().frames(), before + 1) << "one press, one fight frame";
            } else {
                Step();
            }
            const bx::Vec3 p = sandbox.player->gameObject().position(),
                           d = sandbox.opponent->gameObject().position();
            out.push_back({sandbox.player->stateID(), sandbox.opponent->stateID(), sandbox.player->HP(),
                           sandbox.opponent->HP(), p.x, p.y, d.x, d.y});
        }
        return out;
    };
    const std::vector<Snapshot> run = record(false);
    sandbox = FighterSandbox{};
    RestartWorld();
    RegisterGameComponentsForTests();
    const std::vector<Snapshot> stepped = record(true);
    ASSERT_EQ(run.size(), stepped.size());
    EXPECT_LT(run.back().dummyHP, run.front().dummyHP) << "the combo landed";
    for (size_t i = 0; i < run.size(); ++i) ASSERT_TRUE(run[i] == stepped[i]) << "fight frame " << i + 1;
    // Off again: the fight runs on its own.
    tools().SetStepping(false);
    const uint64_t before = tools().data().frames();
    Step(3);
    EXPECT_EQ(tools().data().frames(), before + 3);
}

TEST_F(TrainingToolsTest, HeldStepKeyRepeatsSlowlyAndTheHelpListsEveryBinding) {
    ASSERT_TRUE(Build());
    tools().SetStepping(true);
    Step();
    const uint64_t start = tools().data().frames();
    const int held = TrainingTools::kRepeatDelay + TrainingTools::kRepeatEvery + 1;  // frames seen held
    bx::Input& input = bx::Input::Shared();
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = TrainingKey(TrainingAction::StepOnce).key;
    input.HandleEvent(down);
    Step(held);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    input.HandleEvent(up);
    Step(3);
    EXPECT_EQ(tools().data().frames() - start, 3u) << "the press, then two repeats";
    // The overlay still switches while the fight stands still.
    const bool shown = sandbox.overlay->visible;
    down.key.keysym.scancode = TrainingOverlay::kToggleKey;
    input.HandleEvent(down);
    Step();
    up.key.keysym.scancode = TrainingOverlay::kToggleKey;
    input.HandleEvent(up);
    Step();
    EXPECT_NE(sandbox.overlay->visible, shown);
    EXPECT_EQ(tools().data().frames() - start, 3u);
    for (size_t i = 0; i < kTrainingKeys.size(); ++i) {
        EXPECT_EQ(tools().helpText(i, 0), kTrainingKeys[i].keyName);
        EXPECT_EQ(tools().helpText(i, 2), kTrainingKeys[i].does);
    }
    EXPECT_NE(tools().hintText().find("F4: training keys"), std::string_view::npos);
}

}  // namespace
}  // namespace match_test
