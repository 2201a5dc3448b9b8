#pragma once
// Records the fight it is given into a replay: after every world step (the Late phase), the
// player's controls of that frame and the hash of both fighters' state. The file is written
// atomically into the data directory's replays/ when the fight ends (either fighter falls, or, for
// a match that follows its opponents through survival, when it is decided) or when the recorder
// goes with its scene (the match left early); only the newest kKeep replays are kept.
//
// Nothing allocates while recording: room for kMaxFrames frames (half an hour) and a new control
// state every fourth frame on average is reserved at Begin. A fight that outgrows either stops
// recording there, with a log line; the file then ends at that frame and still plays back.
//
//   auto* recorder = host->AddComponent<ReplayRecorder>();
//   recorder->Begin(header, player, opponent);   // header: the set-up fields of a ReplayFile
//
// Frames are counted from the first controls read after Begin: begun before a world step or in the
// middle of one (a match's fight starting in a routine), the next step is the replay's frame 1.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "match/ReplayFighters.h"
#include "match/ReplayFile.h"
#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Handle.h"

class ReplayRecorder : public bx::Component, public bx::FrameSystem {
public:
    static constexpr const char* kFolder = "replays";  // inside the data directory
    static constexpr const char* kExtension = ".bxr";
    static constexpr size_t kKeep = 20;
    static constexpr size_t kReserveRuns = ReplayFile::kMaxFrames / 4;

    // Where the fighters are found each frame (player, opponent).
    using Fighters = ReplayFighters::Lookup;

    // Starts recording from the next frame's controls on; header's set-up fields are kept, its
    // build id and random state are this build's and the world's now. The fight is over when
    // either fighter falls, unless Follow says otherwise.
    void Begin(const ReplayFile& header, BaseCharacter* player, BaseCharacter* opponent);
    // A match whose opponent may be replaced (survival): its fighters and its end, asked each frame.
    void Follow(Fighters fighters, std::function<bool()> ended);
    // Ends the recording now and writes the file; the name inside the data directory ("replays/000007.bxr"),
    // empty when nothing was recorded or the write failed (logged). Later calls do nothing.
    std::string Finish();

    bool recording() const { return recording_; }
    const ReplayFile& replay() const { return replay_; }
    const std::string& written() const { return written_; }

    // The replays in the data directory, oldest first ("replays/000001.bxr", ...).
    static std::vector<std::string> List();

    void RunPhase(bx::FramePhase phase, bx::World& world) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One more frame of a player's controls; false (recording stopped) when the room ran out.
    bool Append(std::vector<ReplayRun>& runs, const ReplayInput& input);
    void Record();
    void Stop(const char* why);
    static void Prune();

    ReplayFile replay_;
    ReplayFighters fighters_;
    std::function<bool()> ended_;
    bool recording_ = false;
    bool armed_ = false;    // this frame's controls were read after Begin
    float frameScale_ = 1;  // the time scale this frame runs at (taken before anything changes it)
    bool finished_ = false;
    std::string written_;
};
