#pragma once
// A replay: what it takes to play a fight again exactly, and to tell whether it played the same.
// The fight's set-up (seed, fighters by table key, stage, mode, difficulty), the player's controls
// frame by frame (run-length packed), a 32-bit hash of both fighters' state for every frame, and
// both fighters' full state at the end, closed by a SHA-256 of everything before it.
//
// The file, little-endian:
//   "BXRP" u16 version, then the build id (u8 length + text), u64 seed, u8 arena, u8 partner,
//   u8 mode, u8 difficulty, u16 stage, the player's key (u8 length + text) and u8 level, the
//   opponent's the same way, 4 × u32 random state, u8 saved difficulty, u8 flags, i32 carried HP,
//   i32 AI record, i32 asked AI record, u8 count + the beaten opponents' keys, u32 frames, u32 runs,
//   the runs, frames × u32 hashes, the end state of both fighters, and 32 bytes of SHA-256 over all.
//   A run: u32 frames, u8 buttons, u8 codes (2 bits each for the two axes: 0, +1, -1, or a float32
//   follows; then 2 bits for the time scale: 1, 0 (paused), or a float32 follows).
//
// Reading checks the checksum before it reads anything else, then every length and count against
// the bytes left and against fixed limits, so a damaged or hostile file is refused with a reason.
//
//   ReplayFile replay;
//   std::string error;
//   if (!ReplayFile::Parse(bytes, replay, error)) log.error("{}: {}", file, error);
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fighter/StateID.h"

class BaseCharacter;
class PlayerControl;

// Where the fight was played.
enum class ReplayArena : uint8_t {
    Match,           // a match built by the match manager
    TrainingGround,  // the training ground (sandbox) with the partner below
};

// The training ground's partner (a match's opponent is always the computer: Computer).
enum class ReplayPartner : uint8_t {
    Stand,         // stays idle
    Guard,         // holds BLOCK for good
    Computer,      // the computer's AI at the replay's difficulty
    SecondPlayer,  // a match of two players: the opponent's side plays the second player's controls
};

// The player fighter's controls in one frame: what its input snapshot reads.
struct ReplayInput {
    // Bits of `buttons`.
    static constexpr uint8_t kAttack = 1 << 0;      // ATK pressed
    static constexpr uint8_t kCharge = 1 << 1;      // CHARGE held
    static constexpr uint8_t kBlockPress = 1 << 2;  // BLOCK pressed
    static constexpr uint8_t kBlockHold = 1 << 3;   // BLOCK held
    static constexpr uint8_t kKi = 1 << 4;          // KI pressed
    static constexpr uint8_t kTeleport = 1 << 5;    // TELEPORT pressed
    static constexpr uint8_t kScreenTab = 1 << 6;   // SCREEN_TAB pressed
    static constexpr uint8_t kAllButtons = 0x7f;

    uint8_t buttons = 0;
    float horizontal = 0;  // the controls' axes as read, -1..1, before the fighter normalises them
    float vertical = 0;
    // Not a control, but as much an input of the frame: the world's time scale it ran at (0 while
    // the pause menu holds the fight).
    float timeScale = 1;
    static constexpr float kMaxTimeScale = 100;
    bool operator==(const ReplayInput&) const = default;

    // What the fighter reads this frame from its controls.
    static ReplayInput Of(const PlayerControl& player);
};

// A stretch of frames with the same controls.
struct ReplayRun {
    uint32_t frames = 0;
    ReplayInput input;
    bool operator==(const ReplayRun&) const = default;
};

// One fighter's state, as the end of a replay keeps it and as divergences report it.
struct ReplayFighterState {
    int32_t hp = 0;
    float ki = 0;
    StateID state = StateID::NullStateID;
    float x = 0, y = 0;  // world units
    bool facingRight = true;
    bool operator==(const ReplayFighterState&) const = default;

    static ReplayFighterState Of(const BaseCharacter* fighter);  // null: all zero
};

// Both fighters in one frame, player first.
struct ReplayFrameState {
    std::array<ReplayFighterState, 2> fighters{};
    bool operator==(const ReplayFrameState&) const = default;

    static ReplayFrameState Of(const BaseCharacter* player, const BaseCharacter* opponent);
    // The frame's 32 bits: one byte each for HP, KI, states, and position with facing (of both
    // fighters), so a mismatch says which of them differs.
    uint32_t Hash() const;
};

// Which parts of the state a hash mismatch points at, "HP, state" (empty: none).
std::string DescribeHashDifference(uint32_t recorded, uint32_t played);
// Both fighters' state, one line: "player hp 400 ki 20 Idle (-80.00, 14.00) right | opponent ...".
std::string DescribeFrameState(const ReplayFrameState& state);
// What differs between two states, field by field: "player HP 400 → 380, opponent state Idle → Guard".
std::string DescribeStateDifference(const ReplayFrameState& recorded, const ReplayFrameState& played);

struct ReplayFile {
    static constexpr std::array<char, 4> kMagic{'B', 'X', 'R', 'P'};
    static constexpr uint16_t kVersion = 1;
    // Limits a file is checked against before anything is sized from it.
    static constexpr uint32_t kMaxFrames = 60 * 60 * 30;  // half an hour at 60 frames a second
    static constexpr size_t kMaxText = 64;                // build id, fighter keys
    static constexpr size_t kMaxFileBytes = 8u << 20;

    std::string buildId;  // the build that recorded it
    uint64_t seed = 0;    // the world's random seed
    ReplayArena arena = ReplayArena::Match;
    ReplayPartner partner = ReplayPartner::Computer;
    uint8_t mode = 0;                            // GameMode
    uint8_t difficulty = 0;                      // GameDifficult
    uint16_t stage = 0;                          // stage table index
    std::string playerKey, opponentKey;          // fighter table keys
    uint8_t playerLevel = 1, opponentLevel = 1;  // power levels, 1 = base form
    // The world's random generator when the recording began, so the fight draws the same numbers
    // whatever ran before it.
    std::array<uint32_t, 4> random{};
    // What a match's fighters read of the match besides mode and difficulty.
    static constexpr uint8_t kBoostHp = 1 << 0, kBoostKi = 1 << 1, kBoostPower = 1 << 2, kTutorial = 1 << 3;
    static constexpr uint8_t kAllFlags = 0x0f;
    static constexpr size_t kMaxBeaten = 16;
    uint8_t savedDifficulty = 0;      // GameDifficult saved in the profile
    uint8_t flags = 0;                // kBoost*, kTutorial
    int32_t carriedHP = 0;            // survival: HP carried into the fight; 0 or less: none
    int32_t aiRecord = -1;            // id of the AI record the first opponent fights with; -1: none
    int32_t enemyAILv = 0;            // the AI record the game manager asks for (a draw when none has it)
    std::vector<std::string> beaten;  // survival: opponents beaten before, by key, in order

    std::vector<ReplayRun> runs;        // the player's controls; their frames add up to hashes.size()
    std::vector<ReplayRun> secondRuns;  // two players: the second player's, stored only then
    std::vector<uint32_t> hashes;       // ReplayFrameState::Hash() after each frame
    ReplayFrameState end;               // after the last frame

    uint32_t frameCount() const { return uint32_t(hashes.size()); }
    // The controls of every frame in order (for playback) of the player (side 0) or the second
    // player (side 1); empty when the runs do not add up.
    std::vector<ReplayInput> ExpandInputs(int side = 0) const;

    std::string Serialize() const;
    // False with the reason in error (the file left in an unspecified state).
    static bool Parse(std::string_view bytes, ReplayFile& into, std::string& error);
    // Reads and parses a file on disk; false with the reason (naming the file) in error.
    static bool Load(const std::string& path, ReplayFile& into, std::string& error);
};
