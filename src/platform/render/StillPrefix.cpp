#include "platform/render/StillPrefix.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace bx {

uint64_t StillPrefix::MixBytes(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (; bytes >= 8; p += 8, bytes -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = Mix(h, word);
    }
    if (bytes > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        h = Mix(h, word ^ (uint64_t{bytes} << 56));
    }
    return h;
}

void StillPrefix::Reset() {
    last_.clear();
    lastSame_ = 0;
    keepAfter_ = 0;
    kept_ = 0;
}

size_t StillPrefix::Finish(SDL_Surface* target, size_t batches, size_t computed, size_t same) {
    last_.assign(current_.begin(), current_.begin() + static_cast<ptrdiff_t>(computed));
    size_t restored = 0;
    if (target && kept_ > 0 && kept_ <= computed && current_[kept_ - 1] == keptHash_ &&
        target->pitch == keptPitch_ && target->h == keptHeight_) {
        std::memcpy(target->pixels, pixels_.data(), pixels_.size());
        restored = kept_;
    }
    // Keep pixels again only where the leading batches have held for two frames running: a
    // prefix that changes every other frame (a camera that moves in fits) is not worth the copy.
    const size_t stable = std::min({same, lastSame_, batches});
    lastSame_ = same;
    keepAfter_ = target && stable > restored ? stable : 0;
    return restored;
}

void StillPrefix::Keep(const SDL_Surface* target) {
    if (!target || keepAfter_ == 0 || keepAfter_ > current_.size()) return;
    keptPitch_ = target->pitch;
    keptHeight_ = target->h;
    pixels_.resize(static_cast<size_t>(keptPitch_) * static_cast<size_t>(keptHeight_));
    std::memcpy(pixels_.data(), target->pixels, pixels_.size());
    kept_ = keepAfter_;
    keptHash_ = current_[kept_ - 1];
    keepAfter_ = 0;
}

}  // namespace bx
