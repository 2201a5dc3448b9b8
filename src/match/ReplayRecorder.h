#pragma once
// Records the fight it is given into a replay: after every world step (the Late phase), the
// player's controls of that frame and the hash of both fighters' state. The file is written
// atomically into the data directory's replays/ when the fight ends (the player's fighter falls,
// or the opponent does outside survival) or when the recorder goes with its scene (the match left
// early); only the newest kKeep replays are kept.
//
// Nothing allocates while recording: room for kMaxFrames frames (half an hour) and a new control
// state every fourth frame on average is reserved at Begin. A fight that outgrows either stops
// recording there, with a log line; the file then ends at that frame and still plays back.
//
//   auto* recorder = host->AddComponent<ReplayRecorder>();
//   recorder->Begin(header, player, opponent);   // header: the set-up fields of a ReplayFile
#include <string>
#include <vector>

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

    // Starts recording from the next frame. header's set-up fields are kept; its build id is this
    // build's. follow: the opponent may be replaced (survival) and its fall does not end the fight.
    void Begin(const ReplayFile& header, BaseCharacter* player, BaseCharacter* opponent, bool follow = false);
    // A new opponent joined the fight (survival).
    void SetOpponent(BaseCharacter* opponent);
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
    void Record();
    void Stop(const char* why);
    static void Prune();

    ReplayFile replay_;
    bx::ObjectHandle player_, opponent_;
    bool follow_ = false;
    bool recording_ = false;
    bool finished_ = false;
    std::string written_;
};
