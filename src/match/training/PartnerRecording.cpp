/*
 * Captures controls from an input snapshot, packs them to bytes and back, and plays them into a
 * partner's input frame. RecordedFrame::Of needs the previous frame to tell a tap from a new hold,
 * so frames must be captured in order. Add stores them until the frame limit, and Save writes what
 * Serialize builds from them. Load runs the reverse path through Parse, which refills the same
 * frame list. RecordedInput only points at a recording and hands out one stored frame for each
 * Poll.
 */
#include "match/training/PartnerRecording.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/device/Sha256.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("training");
    return log;
}

constexpr char kMagic[4] = {'B', 'X', 'P', 'S'};
constexpr size_t kDigest = 32;
constexpr size_t kRunBytes = 4 + 1 + 1 + 4 + 4;
// One bit for each button. Parse refuses a run with a bit set above these, since no button would
// answer to it.
constexpr uint8_t kButtonMask = (1u << bx::kInputButtonCount) - 1;

void PutU16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void PutF32(std::string& out, float v) {
    PutU32(out, std::bit_cast<uint32_t>(v));
}

// Reads little-endian numbers, failing once the bytes run out.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    bool ok = true;
    // Once a read fails, every later one gives 0 as well. Parse checks the header size and the run
    // count before it reads, so its own reads stay inside the bytes.
    uint32_t U(int size) {
        if (!ok || bytes.size() - at < size_t(size)) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        // The cast to uint8_t comes first because char may be signed: a byte of 0xF0 would
        // otherwise widen to 0xFFFFFFF0 and spoil the higher bytes.
        for (int i = 0; i < size; ++i) v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
        at += size_t(size);
        return v;
    }
    float F() { return std::bit_cast<float>(U(4)); }
};
}  // namespace

RecordedFrame RecordedFrame::Of(const bx::Input& input, const RecordedFrame& previous) {
    RecordedFrame f;
    for (size_t b = 0; b < bx::kInputButtonCount; ++b) {
        const auto button = static_cast<bx::InputButton>(b);
        const uint8_t bit = uint8_t(1u << b);
        const bool held = input.Held(button);
        if (held) f.held |= bit;
        // A press the change of held does not explain came from a tap.
        const bool rose = held && !(previous.held & bit);
        // Covers a press already released when the frame is read, and a button held in both frames
        // that was let go and pressed again in between.
        if (input.Pressed(button) && !rose) f.tapped |= bit;
    }
    f.horizontal = input.Axis(bx::InputAxis::Horizontal);
    f.vertical = input.Axis(bx::InputAxis::Vertical);
    return f;
}

// Merges with what other sources have put in the frame: buttons are or-ed and axes added, so
// nothing already there is cleared.
void RecordedFrame::Fill(bx::InputFrame& frame) const {
    for (size_t b = 0; b < bx::kInputButtonCount; ++b) {
        frame.held[b] = frame.held[b] || (held >> b & 1);
        frame.tapped[b] = frame.tapped[b] || (tapped >> b & 1);
    }
    frame.axes[size_t(bx::InputAxis::Horizontal)] += horizontal;
    frame.axes[size_t(bx::InputAxis::Vertical)] += vertical;
}

bool PartnerRecording::Add(const RecordedFrame& frame) {
    if (frames_.size() >= kMaxFrames) return false;
    frames_.push_back(frame);
    return true;
}

std::string PartnerRecording::Serialize() const {
    std::string out(kMagic, 4);
    PutU16(out, kVersion);
    PutU32(out, uint32_t(frames_.size()));
    std::string runs;
    uint32_t count = 0;
    // Each pass turns one stretch of equal frames into a run. Three idle frames and then two with
    // button 0 held give runs of 3 and 2, 28 bytes in all.
    for (size_t i = 0; i < frames_.size();) {
        size_t end = i + 1;
        while (end < frames_.size() && frames_[end] == frames_[i]) ++end;
        PutU32(runs, uint32_t(end - i));
        runs.push_back(char(frames_[i].held));
        runs.push_back(char(frames_[i].tapped));
        PutF32(runs, frames_[i].horizontal);
        PutF32(runs, frames_[i].vertical);
        ++count;
        i = end;
    }
    // The run count comes before the runs but is known only after grouping, so the runs are
    // gathered in a string of their own.
    PutU32(out, count);
    out += runs;
    const bx::Sha256::Digest digest = bx::Sha256::Of(out);
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return out;
}

bool PartnerRecording::Parse(std::string_view bytes, std::string& error) {
    frames_.clear();
    // The smallest valid file is 46 bytes: a 14-byte header with no runs, and the digest.
    if (bytes.size() < 4 + 2 + 4 + 4 + kDigest) {
        error = "too short to be a partner recording";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kDigest);
    const bx::Sha256::Digest digest = bx::Sha256::Of(body);
    if (std::memcmp(digest.data(), bytes.data() + body.size(), kDigest) != 0) {
        error = "checksum: the file is damaged";
        return false;
    }
    if (std::memcmp(body.data(), kMagic, 4) != 0) {
        error = "magic: not a partner recording";
        return false;
    }
    Reader in{body, 4};
    const uint32_t version = in.U(2);
    if (version != kVersion) {
        error = "version: " + std::to_string(version) + " is not " + std::to_string(kVersion);
        return false;
    }
    const uint32_t frames = in.U(4);
    const uint32_t runs = in.U(4);
    if (frames > kMaxFrames) {
        error = "frames: " + std::to_string(frames) + " is over the limit of " + std::to_string(kMaxFrames);
        return false;
    }
    // An exact match is required, so neither cut-off runs nor trailing bytes pass.
    if (size_t(runs) * kRunBytes != body.size() - in.at) {
        error = "runs: " + std::to_string(runs) + " do not match the bytes that follow";
        return false;
    }
    // Wider than a run's length, so adding up to 32-bit lengths cannot wrap. The sum is tested
    // before each insert, which keeps the list within the frame count already checked against the
    // limit.
    uint64_t total = 0;
    for (uint32_t r = 0; r < runs; ++r) {
        const uint32_t length = in.U(4);
        RecordedFrame f;
        f.held = uint8_t(in.U(1));
        f.tapped = uint8_t(in.U(1));
        f.horizontal = in.F();
        f.vertical = in.F();
        total += length;
        const bool axesOk = std::isfinite(f.horizontal) && std::isfinite(f.vertical) &&
                            std::fabs(f.horizontal) <= 1 && std::fabs(f.vertical) <= 1;
        if (length == 0 || total > frames || (f.held | f.tapped) & ~kButtonMask || !axesOk) {
            error = "runs[" + std::to_string(r) + "]: not a run of controls";
            frames_.clear();
            return false;
        }
        frames_.insert(frames_.end(), length, f);
    }
    if (total != frames) {
        error = "frames: the runs add up to " + std::to_string(total) + ", not " + std::to_string(frames);
        frames_.clear();
        return false;
    }
    return true;
}

std::string PartnerRecording::FileName(int slot) {
    return "training/partner_slot" + std::to_string(slot) + ".bin";
}

bool PartnerRecording::Save(int slot) const {
    return bx::DataDirectory::WriteFile(FileName(slot), Serialize());
}

bool PartnerRecording::Load(int slot) {
    frames_.clear();
    const std::string name = FileName(slot);
    const auto bytes = bx::DataDirectory::ReadFile(name);
    if (!bytes) return true;  // nothing recorded yet (or unreadable: logged by the read)
    std::string error;
    if (!Parse(*bytes, error)) {
        Log().error("{}: {}; the slot starts empty", name, error);
        return false;
    }
    return true;
}

void RecordedInput::Play(const PartnerRecording& slot, bool loop) {
    slot_ = &slot;
    loop_ = loop;
    next_ = 0;
}

void RecordedInput::Poll(bx::InputFrame& frame) {
    if (!slot_) return;
    const auto& frames = slot_->frames();
    // Wrapping before the read lets a loop go from its last frame to its first with no silent
    // frame between. An empty slot adds nothing, and a finished single playback keeps its slot
    // set, so finished() stays true.
    if (loop_ && next_ >= frames.size()) next_ = 0;
    if (next_ < frames.size()) frames[next_++].Fill(frame);
}
