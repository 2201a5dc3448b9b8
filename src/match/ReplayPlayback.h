#pragma once
// Plays a replay's controls into the player's fighter, frame by frame, and checks each frame's
// state hash against the recorded one. The fighter is switched to controls of the playback's own
// (fed only from the replay, never from the keyboard), updated in the Input phase; the check runs
// in the Late phase, where the recorder took the hash.
//
//   auto* playback = host->AddComponent<ReplayPlayback>();
//   playback->Begin(replay, player, opponent);
//   while (!playback->done()) world.Step();
//   if (playback->diverged()) ... playback->divergence() ...
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "match/ReplayFighters.h"
#include "match/ReplayFile.h"
#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Handle.h"
#include "platform/input/Input.h"

class ReplayPlayback : public bx::Component, public bx::FrameSystem, public bx::InputSource {
public:
    ReplayPlayback();

    using Fighters = ReplayFighters::Lookup;

    // Feeds the replay from the next frame's controls on (as the recorder counts frames) and
    // sets the world's random generator to where the recording began. False (logged) when the
    // replay's controls do not add up to its frames or there is no player fighter to feed.
    bool Begin(const ReplayFile& replay, BaseCharacter* player, BaseCharacter* opponent);
    // A match whose opponent may be replaced (survival): its fighters, asked each frame.
    void Follow(Fighters fighters) { fighters_.lookup = std::move(fighters); }
    // Asks the world to quit once the last frame is checked (a run of the replay alone).
    bool quitWhenDone = false;

    uint32_t framesPlayed() const { return played_; }
    uint32_t frameCount() const { return uint32_t(hashes_.size()); }
    bool done() const { return played_ >= hashes_.size(); }
    // The first frame (1-based) whose hash or end state differed from the recording; 0: none.
    uint32_t divergedAt() const { return divergedAt_; }
    bool diverged() const { return divergedAt_ != 0; }
    // What differed there, as far as the hash tells ("HP, state"), and the fighters as played.
    const std::string& divergence() const { return divergence_; }
    // The state as played after the last frame (compared with the replay's end state).
    const ReplayFrameState& playedEnd() const { return last_; }

    void RunPhase(bx::FramePhase phase, bx::World& world) override;
    void Poll(bx::InputFrame& frame) override;
    // Two players: whether the second player's controls are played into the opponent too.
    bool feedsSecondPlayer() const { return !secondInputs_.empty(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Check();
    // What the recorded controls of one frame press into a controls snapshot.
    static void Feed(const ReplayInput& in, bool priming, bx::InputFrame& frame);

    // The second player's controls of a two-player replay, played into the opponent's fighter.
    struct SecondFeed : bx::InputSource {
        const ReplayPlayback* owner = nullptr;
        void Poll(bx::InputFrame& frame) override;
    };
    bx::Input secondInput_;
    SecondFeed secondFeed_;
    std::vector<ReplayInput> secondInputs_;

    bx::Input input_;  // what the player's fighter reads while the replay plays
    std::vector<ReplayInput> inputs_;
    std::vector<uint32_t> hashes_;
    ReplayFrameState end_, last_;
    ReplayFighters fighters_;
    uint32_t played_ = 0;
    bool begun_ = false;
    bool fed_ = false;  // this frame's controls came from the replay
    uint32_t divergedAt_ = 0;
    bool priming_ = false;
    std::string divergence_;
};
