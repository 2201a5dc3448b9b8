/*
 * Reduces a controls snapshot to a direction and button bits, and stores runs of equal inputs in a
 * ring. Push lengthens the newest entry while the input stays the same, and otherwise overwrites
 * the oldest slot once the ring is full.
 */
#include "match/training/InputHistory.h"

#include "platform/input/Input.h"

uint8_t InputHistory::Direction(float horizontal, float vertical) {
    constexpr float kHalf = 0.5f;
    const int x = horizontal > kHalf ? 1 : horizontal < -kHalf ? -1 : 0;
    const int y = vertical > kHalf ? 1 : vertical < -kHalf ? -1 : 0;
    // Right and up give 5 + 1 + 3 = 9; left and down give 5 - 1 - 3 = 1.
    return static_cast<uint8_t>(5 + x + 3 * y);
}

const char* InputHistory::Arrow(uint8_t direction) {
    switch (direction) {
        case 1:
            return "↙";
        case 2:
            return "↓";
        case 3:
            return "↘";
        case 4:
            return "←";
        case 6:
            return "→";
        case 7:
            return "↖";
        case 8:
            return "↑";
        case 9:
            return "↗";
        default:
            return "·";
    }
}

InputHistory::Entry InputHistory::FromSnapshot(const bx::Input& input) {
    Entry e;
    e.direction = Direction(input.Axis(bx::InputAxis::Horizontal), input.Axis(bx::InputAxis::Vertical));
    for (size_t b = 0; b < bx::kInputButtonCount; ++b) {
        const auto button = static_cast<bx::InputButton>(b);
        // A tap within one frame shows too: it pressed the button this frame.
        if (input.Held(button) || input.Pressed(button)) e.buttons |= static_cast<uint8_t>(1u << b);
    }
    e.frames = 1;
    return e;
}

void InputHistory::Push(Entry entry) {
    if (entry.frames == 0) entry.frames = 1;
    // Entries compare by direction and buttons only, so the differing frame counts do not matter.
    if (count_ > 0 && at(0) == entry) {
        // The newest entry sits one slot behind next_; kEntries is added so that 0 steps back to
        // 19.
        ring_[(next_ + kEntries - 1) % kEntries].frames += entry.frames;
        return;
    }
    ring_[next_] = entry;
    next_ = (next_ + 1) % kEntries;
    if (count_ < kEntries) ++count_;
}

void InputHistory::Clear() {
    next_ = count_ = 0;
}
