// Replays: a recorded fight plays again the same frame by frame; a damaged file is refused before
// it is read; edited controls show the frame where the fight took another course; only the newest
// replays are kept; recording allocates nothing per frame.
#include <string>

#include "match/MatchFixture.h"
#include "match/ReplayFile.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayRecorder.h"
#include "match/ReplayRuns.h"
#include "match/ReplayTrainingGround.h"
#include "platform/device/BuildInfo.h"
#include "platform/device/Sha256.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataDirectory.h"
#include "support/AllocationCounter.h"
#include "support/BrawlixBinary.h"

namespace match_test {
namespace {

using bx::InputAxis;
using bx::InputButton;

constexpr int kFrames = 240;  // four seconds of fight: moves, hits and the computer's answers

class Replay : public MatchFixture {
protected:
    // Daro against the computer's Zanto under arcade rules, the player played from a script of
    // walks, combo taps, a charge, a guard and a ki blast.
    SandboxSettings Settings() const {
        SandboxSettings s = Choice("DARO", 1, "ZANTO");
        s.dummy = DummyMode::AI;
        s.rules = SandboxRules::Arcade;
        s.difficulty = GameDifficult::HARD;
        return s;
    }

    // Records kFrames frames of that fight and returns the file written.
    std::string Record(int frames = kFrames) {
        const SandboxSettings settings = Settings();
        FighterSandbox sandbox;
        EXPECT_TRUE(sandbox.Build(world(), settings));
        if (!sandbox.player) return {};
        bx::ScriptedInput& p = sandbox.controls->script;
        p.SetAxis(0, InputAxis::Horizontal, 1);
        p.SetAxis(40, InputAxis::Horizontal, 0);
        for (uint32_t f : {45u, 62u, 79u, 97u}) p.Tap(f, InputButton::ATK);
        p.SetAxis(120, InputAxis::Vertical, 0.6f);
        p.SetAxis(120, InputAxis::Horizontal, -0.8f);
        p.SetAxis(150, InputAxis::Vertical, 0);
        p.SetAxis(150, InputAxis::Horizontal, 0);
        p.Press(155, InputButton::CHARGE);
        p.Release(185, InputButton::CHARGE);
        p.Press(190, InputButton::BLOCK);
        p.Release(205, InputButton::BLOCK);
        p.Tap(215, InputButton::KI);
        sandbox.controls->UseScript();
        ReplayRecorder* recorder = ReplayTrainingGround::Record(sandbox, settings, kSeed);
        EXPECT_NE(recorder, nullptr);
        if (!recorder) return {};
        Step(frames);
        return recorder->Finish();
    }

    ReplayFile Load(const std::string& name) {
        ReplayFile replay;
        std::string error;
        EXPECT_TRUE(ReplayFile::Load((dataDir() / name).string(), replay, error)) << error;
        return replay;
    }

    // Plays the replay in a fresh world of its seed until it is done (or a frame past its length).
    struct Played {
        uint32_t frames = 0, divergedAt = 0;
        std::string divergence;
    };
    Played Play(const ReplayFile& replay) {
        RestartRun();
        FighterSandbox sandbox;
        ReplayPlayback* playback = ReplayTrainingGround::Play(world(), replay, sandbox);
        EXPECT_NE(playback, nullptr);
        if (!playback) return {};
        for (uint32_t f = 0; f <= replay.frameCount() && !playback->done(); ++f) Step();
        return {playback->framesPlayed(), playback->divergedAt(), playback->divergence()};
    }

    static std::string Parsed(std::string_view bytes) {
        ReplayFile replay;
        std::string error;
        return ReplayFile::Parse(bytes, replay, error) ? std::string("accepted") : error;
    }

    // The bytes with a fresh checksum, as someone editing the file on purpose would leave it.
    static std::string Resealed(std::string bytes) {
        bytes.resize(bytes.size() - 32);
        const bx::Sha256::Digest digest = bx::Sha256::Of(bytes);
        return bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    }
};

TEST_F(Replay, ARecordedFightPlaysAgainWithTheSameStateHashEveryFrame) {
    const std::string name = Record();
    ASSERT_EQ(name, "replays/000001.bxr");
    const ReplayFile replay = Load(name);
    EXPECT_EQ(replay.frameCount(), uint32_t(kFrames));
    EXPECT_EQ(replay.buildId, bx::BuildId());
    EXPECT_EQ(replay.seed, kSeed);
    EXPECT_EQ(replay.playerKey, "DARO");
    EXPECT_EQ(replay.opponentKey, "ZANTO");
    EXPECT_EQ(replay.partner, ReplayPartner::Computer);
    EXPECT_EQ(replay.difficulty, uint8_t(GameDifficult::HARD));
    EXPECT_GT(replay.runs.size(), 10u) << "the script's walks and presses are in the controls";
    EXPECT_LT(replay.runs.size(), size_t(kFrames) / 4) << "held controls are one run, not a frame each";
    EXPECT_NE(replay.end.fighters[1].hp, 0);

    // The file reads back to what was written, byte for byte.
    ReplayFile again;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(replay.Serialize(), again, error)) << error;
    EXPECT_EQ(again.Serialize(), replay.Serialize());

    const Played played = Play(replay);
    EXPECT_EQ(played.frames, uint32_t(kFrames));
    EXPECT_EQ(played.divergedAt, 0u) << played.divergence;
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(Replay, AReplayWithAnyOneByteChangedIsRefusedBeforeItIsRead) {
    const auto bytes = bx::DataDirectory::ReadFile(Record(60));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(Parsed(*bytes), "accepted");
    // Every byte: the header, the controls, the frame hashes, the end state and the checksum.
    for (size_t at = 0; at < bytes->size(); ++at) {
        std::string damaged = *bytes;
        damaged[at] = char(damaged[at] ^ 0x10);
        const std::string why = Parsed(damaged);
        ASSERT_NE(why.find(at < 4 ? "not a replay file" : "damaged"), std::string::npos)
            << "byte " << at << " of " << bytes->size() << ": " << why;
    }
}

TEST_F(Replay, EditedControlsWithARewrittenChecksumLoadAndShowTheFrameWhereTheFightDiverges) {
    ReplayFile replay = Load(Record());
    // The player walks left instead of right from frame 20 until the walk ends (frame 40).
    constexpr uint32_t kEdited = 20;
    std::vector<ReplayInput> inputs = replay.ExpandInputs();
    ASSERT_EQ(inputs.size(), size_t(kFrames));
    ASSERT_EQ(inputs[kEdited - 1].horizontal, 1.0f);
    for (size_t f = kEdited - 1; f < 40; ++f) inputs[f].horizontal = -1;
    ReplaceInputs(replay, inputs);
    ReplayFile edited;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(replay.Serialize(), edited, error)) << error;

    const Played played = Play(edited);
    EXPECT_EQ(played.divergedAt, kEdited);
    EXPECT_NE(played.divergence.find("position"), std::string::npos) << played.divergence;
    EXPECT_EQ(played.frames, uint32_t(kFrames)) << "a diverging replay still plays to its end";
}

TEST_F(Replay, OnlyTheTwentyNewestReplaysAreKept) {
    FighterSandbox sandbox;
    const SandboxSettings settings = Settings();
    ASSERT_TRUE(sandbox.Build(world(), settings));
    for (int i = 0; i < 23; ++i) {
        ReplayRecorder* recorder = ReplayTrainingGround::Record(sandbox, settings, kSeed);
        Step();
        EXPECT_EQ(recorder->Finish(), "replays/" + std::string(6 - std::to_string(i + 1).size(), '0') +
                                          std::to_string(i + 1) + ".bxr");
    }
    const std::vector<std::string> kept = ReplayRecorder::List();
    ASSERT_EQ(kept.size(), ReplayRecorder::kKeep);
    EXPECT_EQ(kept.front(), "replays/000004.bxr");
    EXPECT_EQ(kept.back(), "replays/000023.bxr");
}

TEST_F(Replay, TruncatedEmptyAndOversizedFilesAreRefusedWithTheReason) {
    const auto bytes = bx::DataDirectory::ReadFile(Record(30));
    ASSERT_TRUE(bytes);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(*bytes, replay, error));
    // Counts at the largest values their fields hold, sealed so that only the bounds can refuse them.
    const auto withCounts = [&](uint32_t frames, uint32_t runs) {
        std::string b = *bytes;
        size_t at = 4 + 2 + 1 + replay.buildId.size() + 8 + 4 + 2 + 1 + replay.playerKey.size() + 1 + 1 +
                    replay.opponentKey.size() + 1 + 16 + 1 + 1 + 4 + 4 + 4 + 1;
        for (const std::string& key : replay.beaten) at += 1 + key.size();
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((frames >> (8 * i)) & 0xff);
        for (int i = 0; i < 4; ++i) b[at + 4 + size_t(i)] = char((runs >> (8 * i)) & 0xff);
        return Resealed(b);
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"cut in half", bytes->substr(0, bytes->size() / 2), "damaged"},
        {"cut below any replay", bytes->substr(0, 20), "cut short"},
        {"huge frame count", withCounts(0xffffffffu, 1), "frame count 4294967295 is more than"},
        {"huge run count", withCounts(30, 0xffffffffu), "run count 4294967295 is more than"},
        {"counts beyond the file", withCounts(ReplayFile::kMaxFrames, 1000),
         "need more bytes than the file has"},
        {"fewer frames than the runs", withCounts(29, uint32_t(replay.runs.size())), "frame count 29"},
        {"larger than any replay", std::string(ReplayFile::kMaxFileBytes + 1, 'x'), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = Parsed(c.bytes);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST_F(Replay, RecordingAFrameAllocatesNothing) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    FighterSandbox sandbox;
    const SandboxSettings settings = Settings();
    ASSERT_TRUE(sandbox.Build(world(), settings));
    ReplayRecorder* recorder = ReplayTrainingGround::Record(sandbox, settings, kSeed);
    ASSERT_NE(recorder, nullptr);
    bx::ScriptedInput& p = sandbox.controls->script;
    for (uint32_t f = 0; f < 600; f += 3) p.Tap(f, InputButton::ATK);  // a new run every frame or two
    sandbox.controls->UseScript();
    Step(2);
    const long before = bx::test::ThreadAllocations();
    for (int f = 0; f < 600; ++f) {
        bx::Input::Shared().Update();
        recorder->RunPhase(bx::FramePhase::Input, world());
        recorder->RunPhase(bx::FramePhase::Late, world());
    }
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0);
    EXPECT_EQ(recorder->replay().frameCount(), 602u);
    EXPECT_GT(recorder->replay().runs.size(), 300u);
}

// The command line: a damaged file refused with a non-zero exit; a file from another build
// still plays and says so.
TEST_F(Replay, TheReplayCommandRefusesADamagedFileAndPlaysOneFromAnotherBuild) {
    const std::string binary = bx::test::BrawlixBinary();
    if (binary.empty()) GTEST_SKIP() << "no brawlix binary";
    const auto run = [&](const std::string& file, std::string& output) {
        return bx::test::RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRAWLIX_DATA_DIR='" +
                                        dataDir().string() + "' " + binary + " replay '" +
                                        (dataDir() / file).string() + "' --headless",
                                    output);
    };
    ReplayFile replay = Load(Record(90));
    replay.buildId = "0.0.1+0123456789ab";
    ASSERT_TRUE(bx::DataDirectory::WriteFile("other_build.bxr", replay.Serialize()));
    std::string damaged = replay.Serialize();
    damaged[damaged.size() / 2] ^= 1;
    ASSERT_TRUE(bx::DataDirectory::WriteFile("damaged.bxr", damaged));

    std::string output;
    EXPECT_EQ(run("damaged.bxr", output), 2) << output;
    EXPECT_NE(output.find("replay refused: "), std::string::npos) << output;
    EXPECT_NE(output.find("damaged"), std::string::npos) << output;

    EXPECT_EQ(run("other_build.bxr", output), 0) << output;
    EXPECT_NE(output.find("recorded by build 0.0.1+0123456789ab"), std::string::npos) << output;
    EXPECT_NE(output.find("replay matches: 90 frames"), std::string::npos) << output;
}

}  // namespace
}  // namespace match_test
