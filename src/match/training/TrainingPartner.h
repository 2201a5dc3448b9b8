#pragma once
// The training ground's partner tools: two recorded slots, the partner's options and the instant
// reset, on the training keys (keyboard and gamepad), with a status line at the top of the screen
// ("REC 1", "PLAY 2", the option and the KI a reset gives).
//   record      the player's controls drive the partner (the player's fighter stands) and the
//               partner's controls are kept frame by frame into the next slot; again: stop, and
//               the slot is saved in the data directory
//   playback    off, slot 1, slot 2, a loop of the last slot recorded, or a seeded random pick of
//               a slot each time one ends
//   option      stand, guard all, guard after the first hit, counter after guarding, ki shot on
//               wake-up, recorded slot; the computer partner (the AI, built as such) cycles its
//               difficulty EASY..HELL instead
//   reset       both fighters back where and as they started, the KI chosen (0/25/50/100 %),
//               shots and effects put away, the camera re-centred; nothing loaded or rebuilt
// Its frame runs in the fight's match step, after both fighters took their controls, so a
// recorded frame is exactly what the partner read.
//
//   auto* tools = host->AddComponent<TrainingPartner>();
//   tools->SetUp(sandbox, PartnerOption::GuardAll);
#include <array>
#include <cstdint>

#include "framework/GameTypes.h"
#include "match/training/PartnerOptions.h"
#include "match/training/PartnerRecording.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

class FighterSandbox;
class SandboxControls;
class BaseCharacter;
class PlayerControl;
class ReplayRecorder;

class TrainingPartner : public bx::Drawable {
public:
    enum class Playback : uint8_t { Off, Slot1, Slot2, Loop, Random, Count };
    static constexpr int kSlots = 2;
    static constexpr std::array<float, 4> kResetKi{0, 0.25f, 0.5f, 1};  // keys 1-4
    static constexpr int kSortingLayer = 210;
    // Seconds the status line stays up after a change (it stays while recording or playing).
    static constexpr float kStatusTime = 3;

    // The fight's replay, if one is recorded: it ends (and is written) where a tool first changes
    // the fight, since a replay holds the player's controls only.
    ReplayRecorder* replay = nullptr;

    // Takes the sandbox's fighters and controls; the partner starts doing option. Loads both
    // slots from the data directory (a damaged slot file is logged and the slot starts empty).
    void SetUp(FighterSandbox& sandbox, PartnerOption option, uint64_t seed = 7);

    // The tools as the keys drive them (tests call these directly).
    void ToggleRecording();
    void NextPlayback();
    void SetPlayback(Playback mode);
    void StepOption(int direction);  // +1 next, -1 previous
    void SetOption(PartnerOption option);
    void SetResetKi(int index);  // 0-3
    // The computer partner's difficulty: its AI draws a record of that difficulty from the table
    // loaded at set-up (nothing is read from disk or rebuilt).
    void SetDifficulty(GameDifficult difficulty);
    GameDifficult difficulty() const { return difficulty_; }
    void Reset();

    bool recording() const { return recordingSlot_ >= 0; }
    int recordingSlot() const { return recordingSlot_; }  // 0 or 1; -1 when not recording
    Playback playback() const { return playback_; }
    int playingSlot() const { return playingSlot_; }  // 0 or 1; -1 when nothing plays
    PartnerOption option() const { return options_.option(); }
    PartnerRecording& slot(int index) { return slots_[size_t(index)]; }
    const char* status() const { return status_.data(); }

    void Draw(bx::DrawList& list) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Start {
        bx::Vec3 position{};
    };
    void ReadKeys();
    void EndReplay(const char* why);
    void StartSlot(int slot, bool loop);
    void RefreshStatus();
    void ResetFighter(BaseCharacter& fighter, const Start& start);
    void PutAwayShots();

    FighterSandbox* sandbox_ = nullptr;
    SandboxControls* controls_ = nullptr;  // kept apart: the sandbox may go before the world
    bx::ObjectHandle controlsHost_;
    PlayerControl* partnerPlayer_ = nullptr;  // the partner when it reads controls; null for the AI
    std::array<PartnerRecording, kSlots> slots_;
    RecordedInput playbackInput_;
    PartnerOptions options_;
    int recordingSlot_ = -1;
    int nextSlot_ = 0;
    int lastRecorded_ = 0;
    RecordedFrame lastFrame_{};
    Playback playback_ = Playback::Off;
    int playingSlot_ = -1;
    int resetKi_ = 2;  // half, as a fight starts
    GameDifficult difficulty_ = GameDifficult::MEDIUM;
    bx::Random random_;
    std::array<Start, 2> starts_{};
    bx::Vec3 cameraStart_{};
    std::array<char, 96> status_{};
    bx::TextLabel statusLabel_;
    float statusLeft_ = 0;
};
