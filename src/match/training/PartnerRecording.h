#pragma once
// A recorded partner slot: the controls the partner read, frame by frame, and the control
// source that plays them back to it as a script does (one frame per snapshot, in real time).
// Kept in the data directory between runs as "training/partner_slot<N>.bin", run-length packed:
//
//   "BXPS" u16 version, u32 frames, u32 runs, the runs, then 32 bytes of SHA-256 over all before.
//   A run: u32 frames, u8 held buttons, u8 tapped buttons (one bit per button), f32 horizontal,
//   f32 vertical.
//
// Reading checks the checksum first, then every count against the bytes left and the frame limit,
// so a damaged file is refused with a reason and never sizes anything from its own numbers.
//
//   PartnerRecording slot;
//   slot.Begin();  each frame: slot.Add(RecordedFrame::Of(input));  slot.End();
//   slot.Save(1);
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"

namespace bx {
class Input;
}

// The controls of one frame, as a snapshot reads them.
struct RecordedFrame {
    uint8_t held = 0;    // bit b: button b held
    uint8_t tapped = 0;  // bit b: pressed (and released) within the frame without a change of held
    float horizontal = 0;
    float vertical = 0;
    bool operator==(const RecordedFrame&) const = default;

    // What input reads now; previous: the frame before (to tell a tap from a fresh hold).
    static RecordedFrame Of(const bx::Input& input, const RecordedFrame& previous);
    // Sets frame to what a snapshot needs to read as this.
    void Fill(bx::InputFrame& frame) const;
};

class PartnerRecording {
public:
    static constexpr uint32_t kMaxFrames = 60 * 60;  // a minute at 60 frames a second
    static constexpr uint16_t kVersion = 1;

    PartnerRecording() { frames_.reserve(kMaxFrames); }

    void Clear() { frames_.clear(); }
    // False once the slot is full (the frame is dropped).
    bool Add(const RecordedFrame& frame);
    const std::vector<RecordedFrame>& frames() const { return frames_; }
    bool empty() const { return frames_.empty(); }

    std::string Serialize() const;
    // False with the reason in error; the slot is left empty then.
    bool Parse(std::string_view bytes, std::string& error);

    // The slot's file name inside the data directory.
    static std::string FileName(int slot);
    bool Save(int slot) const;
    // A missing file leaves the slot empty (true); a damaged one is logged, naming the file and
    // what is wrong, and ignored (false, slot empty).
    bool Load(int slot);

private:
    std::vector<RecordedFrame> frames_;
};

// Plays a recording to a partner's controls: once, or over and over.
class RecordedInput : public bx::InputSource {
public:
    // Starts playing from its first frame (the slot must outlive the playback or Stop be called).
    void Play(const PartnerRecording& slot, bool loop);
    void Stop() { slot_ = nullptr; }
    bool playing() const { return slot_ != nullptr; }
    // True once a single playback has played its last frame.
    bool finished() const { return slot_ && !loop_ && next_ >= slot_->frames().size(); }
    void Poll(bx::InputFrame& frame) override;

private:
    const PartnerRecording* slot_ = nullptr;
    size_t next_ = 0;
    bool loop_ = false;
};
