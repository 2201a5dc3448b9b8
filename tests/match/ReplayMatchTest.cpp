// Replays of real matches: the match records its fight from the end of the opening; the replay,
// played into a match built again from it, gives the same state every frame, and edited controls
// show the frame where the fight took another course. Short: one recording, two playbacks.
#include <algorithm>
#include <string>
#include <vector>

#include "match/InGameFixture.h"
#include "match/ReplayFile.h"
#include "match/ReplayMatch.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayRecorder.h"
#include "match/ReplayRuns.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataDirectory.h"

namespace match_test {
namespace {

using bx::InputAxis;
using bx::InputButton;

constexpr int kFightFrames = 200;

class ReplayMatchTest : public InGameFixture {
protected:
    void TearDown() override {
        bx::Input::Shared().RemoveSource(&script_);
        InGameFixture::TearDown();
    }

    // DARO against KUMBO, the player walking in, a combo, a pause, a ki blast; the fight recorded
    // for kFightFrames frames, then the match left (which writes the file).
    void RecordMatch() {
        script_.Clear();
        script_.Restart();
        StartMatch();
        ASSERT_TRUE(StepUntilFighting());
        ReplayRecorder* recorder = ReplayMatch::Recorder(match());
        ASSERT_TRUE(recorder && recorder->recording()) << "the match records from the end of its opening";
        script_.SetAxis(0, InputAxis::Horizontal, 1);
        script_.SetAxis(50, InputAxis::Horizontal, 0);
        for (uint32_t f : {55u, 72u, 89u}) script_.Tap(f, InputButton::ATK);
        script_.SetAxis(120, InputAxis::Vertical, 1);
        script_.SetAxis(140, InputAxis::Vertical, 0);
        script_.Tap(150, InputButton::KI);
        bx::Input::Shared().AddSource(&script_);
        // Held for half a second by a pause in the middle, as the pause menu holds it.
        Step(kFightFrames / 2);
        world().SetTimeScale(0);
        Step(30);
        world().SetTimeScale(1);
        Step(kFightFrames / 2 - 30);
        bx::Input::Shared().RemoveSource(&script_);
        match().ChangeScene();
        for (int i = 0; i < 240 && InGameManager::Exists(); ++i) Step();
    }

    // Plays the replay into a match built again from it, in a fresh run.
    ReplayPlayback* PlayMatch(const ReplayFile& replay) {
        RestartRun();
        MatchSettings settings;
        std::string error;
        EXPECT_TRUE(FighterSandbox::LoadTables());
        EXPECT_TRUE(ReplayMatch::Settings(replay, settings, error)) << error;
        ReplayMatchPlayer* waiting = ReplayMatchPlayer::Make(world(), replay);
        StartMatch(settings);
        ReplayMatch::ApplyRules(replay, GameManager::I());
        if (!StepUntilFighting()) return nullptr;
        for (uint32_t f = 0; f <= replay.frameCount() && waiting->playback && !waiting->playback->done(); ++f)
            Step();
        return waiting->playback;
    }

    bx::ScriptedInput script_;
};

TEST_F(ReplayMatchTest, AMatchPlaysAgainFromItsReplayAndEditedControlsShowWhereItDiverges) {
    RecordMatch();
    const std::vector<std::string> written = ReplayRecorder::List();
    ASSERT_EQ(written.size(), 1u) << "leaving the match writes its replay";
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayFile::Load((dataDir() / written[0]).string(), replay, error)) << error;
    EXPECT_EQ(replay.arena, ReplayArena::Match);
    EXPECT_EQ(replay.playerKey, "DARO");
    EXPECT_EQ(replay.opponentKey, "KUMBO");
    EXPECT_GE(replay.frameCount(), uint32_t(kFightFrames));
    EXPECT_NE(replay.aiRecord, -1) << "the opponent's AI record is kept";
    const std::vector<ReplayInput> played = replay.ExpandInputs();
    EXPECT_EQ(
        std::count_if(played.begin(), played.end(), [](const ReplayInput& in) { return in.timeScale == 0; }),
        30)
        << "the paused frames are kept as such";

    // Any one byte of a match's replay changed: refused before it is read.
    const std::string bytes = replay.Serialize();
    for (size_t at = 0; at < bytes.size(); at += 7) {
        std::string damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x01);
        ReplayFile ignored;
        ASSERT_FALSE(ReplayFile::Parse(damaged, ignored, error)) << "byte " << at;
    }

    {
        SCOPED_TRACE("as recorded");
        ReplayPlayback* playback = PlayMatch(replay);
        ASSERT_NE(playback, nullptr);
        EXPECT_TRUE(playback->done());
        EXPECT_EQ(playback->divergedAt(), 0u) << playback->divergence();
    }

    // The walk in goes the other way from frame 30 on, sealed again so that the file loads.
    constexpr uint32_t kEdited = 30;
    std::vector<ReplayInput> inputs = replay.ExpandInputs();
    ASSERT_EQ(inputs[kEdited - 1].horizontal, 1.0f);
    for (size_t f = kEdited - 1; f < 50; ++f) inputs[f].horizontal = -1;
    ReplaceInputs(replay, inputs);
    ReplayFile edited;
    ASSERT_TRUE(ReplayFile::Parse(replay.Serialize(), edited, error)) << error;
    {
        SCOPED_TRACE("edited");
        ReplayPlayback* playback = PlayMatch(edited);
        ASSERT_NE(playback, nullptr);
        EXPECT_EQ(playback->divergedAt(), kEdited) << playback->divergence();
        EXPECT_TRUE(playback->done()) << "a diverging replay still plays to its end";
    }
}

// A match played after another in the same run (the menu's "fight again") starts from a world the
// first one changed (its pools, its random numbers); its replay still plays in a fresh run.
TEST_F(ReplayMatchTest, TheSecondMatchOfARunPlaysAgainFromItsReplayInAFreshRun) {
    RecordMatch();
    RecordMatch();
    const std::vector<std::string> written = ReplayRecorder::List();
    ASSERT_EQ(written.size(), 2u);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayFile::Load((dataDir() / written[1]).string(), replay, error)) << error;
    ReplayPlayback* playback = PlayMatch(replay);
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->done());
    EXPECT_EQ(playback->divergedAt(), 0u) << playback->divergence();
}

}  // namespace
}  // namespace match_test
