#pragma once
// The frame meter's memory: the kinds of the last kFrames fight frames of both fighters, in
// fixed rings (nothing allocates as frames go by).
//
//   meter.Push(data.kind(kPlayer), data.kind(kPartner));
//   for (size_t i = 0; i < meter.size(); ++i) meter.at(0, i);   // oldest first
#include <array>
#include <cstddef>
#include <cstdint>

#include "match/training/FrameData.h"

class FrameMeter {
public:
    static constexpr size_t kFrames = 120;

    void Push(FrameKind player, FrameKind partner);
    void Clear();

    size_t size() const { return count_; }
    // Frame i of a side (0 player, 1 partner), oldest first (i below size()).
    FrameKind at(size_t side, size_t i) const;
    // Runs of equal kinds, oldest first: calls run(side, firstIndex, length, kind) for each, so a
    // strip is drawn as a few rects rather than a rect a frame.
    template <class Run>
    void ForEachRun(size_t side, Run run) const {
        size_t start = 0;
        for (size_t i = 1; i <= count_; ++i) {
            if (i == count_ || at(side, i) != at(side, start)) {
                run(start, i - start, at(side, start));
                start = i;
            }
        }
    }

private:
    std::array<std::array<FrameKind, kFrames>, 2> rings_{};
    size_t next_ = 0;  // where the next frame goes
    size_t count_ = 0;
};
