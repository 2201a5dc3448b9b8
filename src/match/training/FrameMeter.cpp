/*
 * Keeps both sides' recent frame kinds in rings sharing one write position.
 */
#include "match/training/FrameMeter.h"

void FrameMeter::Push(FrameKind player, FrameKind partner) {
    rings_[0][next_] = player;
    rings_[1][next_] = partner;
    next_ = (next_ + 1) % kFrames;
    if (count_ < kFrames) ++count_;
}

void FrameMeter::Clear() {
    next_ = count_ = 0;
}

FrameKind FrameMeter::at(size_t side, size_t i) const {
    // Adding kFrames first keeps the unsigned subtraction from wrapping below zero.
    const size_t oldest = (next_ + kFrames - count_) % kFrames;
    return rings_[side & 1][(oldest + i) % kFrames];
}
