#pragma once
// The input display's memory: the player's last kEntries inputs, each a direction and the
// buttons held, with the frames it was held; a frame like the one before adds to its count.
// Read from the controls snapshot, so keyboard, gamepad, touch and scripts show alike.
//
//   history.Push(InputHistory::FromSnapshot(input));   // once per fight frame
//   history.at(0);   // the newest
#include <array>
#include <cstddef>
#include <cstdint>

namespace bx {
class Input;
}

class InputHistory {
public:
    static constexpr size_t kEntries = 20;

    // Directions as a numpad: 5 neutral, 6 forward... here screen-wise: 4 left, 6 right, 8 up,
    // 2 down and the corners 7 9 1 3.
    struct Entry {
        uint8_t direction = 5;
        uint8_t buttons = 0;  // bit per bx::InputButton
        uint32_t frames = 0;  // held for this many fight frames
        bool operator==(const Entry& o) const { return direction == o.direction && buttons == o.buttons; }
    };

    // The snapshot's direction and held buttons (frames left at 1). An axis counts past half way.
    static Entry FromSnapshot(const bx::Input& input);
    static uint8_t Direction(float horizontal, float vertical);
    // An arrow for a direction ("·" for neutral), UTF-8.
    static const char* Arrow(uint8_t direction);

    void Push(Entry entry);
    void Clear();
    size_t size() const { return count_; }
    // Entry i, newest first (i below size()).
    const Entry& at(size_t i) const { return ring_[slot(i)]; }
    // Where entry i lives in the ring: an entry keeps its slot until it is overwritten, so a
    // display can keep one label per slot and rewrite only the newest.
    size_t slot(size_t i) const { return (next_ + kEntries - 1 - i) % kEntries; }

private:
    std::array<Entry, kEntries> ring_{};
    size_t next_ = 0;
    size_t count_ = 0;
};
