#pragma once
// Frame data measured from the fight itself: each frame both fighters are sampled (in an attack
// or not, attack box live or not, in hit or guard stun), each frame gets its kind for the frame
// meter, and the player's last move gets its start-up, active and recovery frames and, when it
// reached the partner, the advantage on hit or on guard. Nothing here reads authored numbers.
//
// Counting: a move's frames are numbered from 1 on its first frame. Start-up is the number of the
// first frame its attack box is live, active the frames from the first to the last live frame,
// recovery the frames after the last live one until the fighter can act again (a box live from the
// 6th to the 8th frame of an 11-frame move: start-up 6, active 3, recovery 3). The advantage is
// the frame the partner can act again minus the frame the attacker can: positive, the attacker
// acts first.
//
//   FrameDataMeter data;
//   data.Push(playerSample, dummySample);   // once per fight frame
//   if (data.last().valid) ...;
#include <cstddef>
#include <cstdint>

// What a fighter is doing on a frame, for the meter's colours.
enum class FrameKind : uint8_t {
    Free,       // can act: idle, walking, guarding with no hit on it, charging
    Startup,    // in a move before its attack box is live
    Active,     // the attack box is live
    Recovery,   // in a move after its last live frame
    HitStun,    // in a hit reaction
    GuardStun,  // a hit reached the guard on this frame
    Count,
};

inline constexpr size_t kFrameKindCount = static_cast<size_t>(FrameKind::Count);

// "free", "start-up", ... (the meter's legend).
const char* FrameKindName(FrameKind kind);

// One fighter on one fight frame.
struct FrameSample {
    bool attacking = false;  // in a move (combo step, ki blast, super, counter, teleport, ultimate)
    bool newMove = false;    // a move began this frame (also one that follows another at once)
    bool boxLive = false;    // its attack box was live this frame
    bool hitStun = false;    // in a hit reaction
    bool guarded = false;    // a hit reached its guard this frame
    bool struck = false;     // a hit that damaged it arrived this frame
};

// The player's last move as it happened.
struct MoveFrameData {
    bool valid = false;     // a move has finished since the start
    bool hasBox = false;    // its attack box was live at some frame (a ki blast's is not)
    int startup = 0;        // the frame number of the first live frame
    int active = 0;         // first to last live frame, both counted
    int recovery = 0;       // frames after the last live one until the fighter could act
    int total = 0;          // frames of the whole move
    bool hasOnHit = false;  // the move hit the partner (last contact: a hit)
    bool hasOnGuard = false;
    int onHit = 0;  // advantage, frames; positive: the attacker acts first
    int onGuard = 0;
};

// One fighter's run through its moves: classifies its frames and numbers them.
class MoveClock {
public:
    // This frame's kind; a move that ended (the fighter free again or another move begun) is
    // left in finished() until the next call.
    FrameKind Push(const FrameSample& sample);
    bool inMove() const { return inMove_; }
    // A move ended on this push: its numbers (its recovery ends where this frame starts).
    bool ended() const { return ended_; }
    const MoveFrameData& finished() const { return finished_; }
    int moveFrame() const { return frame_; }
    // Whether the fighter could act on this frame (free, or a new move begun).
    bool canAct() const { return canAct_; }

private:
    void Finish();

    bool inMove_ = false;
    bool ended_ = false;
    bool canAct_ = true;
    int frame_ = 0;
    int firstLive_ = 0;  // 0: not yet live
    int lastLive_ = 0;
    MoveFrameData finished_;
};

// Both fighters: the meter's kinds of each frame and the player's last move with its advantage.
class FrameDataMeter {
public:
    enum Side : uint8_t { kPlayer = 0, kPartner = 1 };

    void Push(const FrameSample& player, const FrameSample& partner);
    void Reset();

    FrameKind kind(Side side) const { return kinds_[side]; }
    const MoveFrameData& last() const { return last_; }
    uint64_t frames() const { return frame_; }
    // The frame the player's move last changed (a move finished or its advantage settled).
    uint64_t changedAt() const { return changedAt_; }
    // The player's moves finished so far (last() is the newest of them).
    uint32_t moveCount() const { return moves_; }

private:
    MoveClock clocks_[2];
    FrameKind kinds_[2] = {FrameKind::Free, FrameKind::Free};
    MoveFrameData last_;
    // The contact of the move in flight, waiting for both fighters to be able to act.
    enum class Contact : uint8_t { None, Hit, Guard } contact_ = Contact::None;
    bool pending_ = false;  // the last move finished and its contact waits to be settled
    Contact pendingContact_ = Contact::None;
    int64_t attackerActs_ = -1;  // the frame the attacker could act again
    int64_t partnerActs_ = -1;
    uint64_t frame_ = 0;
    uint64_t changedAt_ = 0;
    uint32_t moves_ = 0;
};
