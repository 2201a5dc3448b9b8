#pragma once
// Input played from a list of (frame, input) entries: for tests, demos and recorded fights.
//
//   { "loop": false,
//     "entries": [
//       { "frame": 0,  "axes": { "Horizontal": 1 } },
//       { "frame": 10, "press": ["ATK"] },
//       { "frame": 12, "release": ["ATK"], "tap": ["KI"] },
//       { "frame": 30, "axes": { "Horizontal": 0, "Vertical": -0.5 } } ] }
//
// Frame 0 is the first snapshot after the script starts (each Poll is one frame). A pressed
// button stays held until released; an axis keeps its value until set again; a tap presses and
// releases within its frame. Entries may come in any order; several may share a frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"
#include "platform/resources/Resources.h"

namespace bx {

class ScriptedInput : public InputSource {
public:
    enum class Op : uint8_t { Press, Release, Tap, SetAxis };
    struct Entry {
        uint32_t frame = 0;
        Op op = Op::Press;
        InputButton button = InputButton::ATK;   // Press, Release, Tap
        InputAxis axis = InputAxis::Horizontal;  // SetAxis
        float value = 0;                         // SetAxis, -1..1
    };

    bool loop = false;  // start again after the last entry's frame

    // Loads "<path>.json" from the assets. Faulty entries are logged (file and field) and
    // skipped; false when the document cannot be used at all.
    bool Load(std::string_view assetPath);
    bool Load(const Json& document, std::string_view file);

    void Press(uint32_t frame, InputButton b) { Add({frame, Op::Press, b}); }
    void Release(uint32_t frame, InputButton b) { Add({frame, Op::Release, b}); }
    void Tap(uint32_t frame, InputButton b) { Add({frame, Op::Tap, b}); }
    void SetAxis(uint32_t frame, InputAxis a, float value) {
        Add({frame, Op::SetAxis, InputButton::ATK, a, value});
    }
    void Add(const Entry& entry);
    void Clear();

    // Back to frame 0 with nothing held.
    void Restart();
    uint32_t frame() const { return frame_; }  // the frame the next Poll plays
    bool finished() const { return !loop && next_ >= entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

    void Poll(InputFrame& frame) override;

private:
    std::vector<Entry> entries_;  // sorted by frame, stable
    size_t next_ = 0;
    uint32_t frame_ = 0;
    std::array<bool, kInputButtonCount> held_{};
    std::array<float, kInputAxisCount> axes_{};
};

}  // namespace bx
