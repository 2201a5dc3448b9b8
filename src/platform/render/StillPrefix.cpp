/*
 * Hashes blocks of bytes and keeps a copy of a target's pixels to be copied back in later frames.
 * Begin decides whether the copy still applies and sets keepAfter_; Keep then takes a new copy and
 * ties it to the chained hash of the last batch in it. EndFrame must come last, because it hands
 * this frame's hashes and bounds to the next Begin and Changed.
 */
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
        // The tail's length goes into the top byte, so on a little-endian machine one zero byte
        // and two zero bytes give different words.
        h = Mix(h, word ^ (uint64_t{bytes} << 56));
    }
    return h;
}

void StillPrefix::Reset() {
    last_.clear();
    lastBatches_ = 0;
    lastBoxesFrom_ = SIZE_MAX;
    lastSame_ = 0;
    keepAfter_ = 0;
    kept_ = 0;
}

void StillPrefix::Restore(SDL_Surface* target) const {
    // Equal pitch and height mean the whole copy fits the target.
    if (!target || target->pitch != keptPitch_ || target->h != keptHeight_) return;
    std::memcpy(target->pixels, pixels_.data(), pixels_.size());
}

void StillPrefix::Restore(SDL_Surface* target, const RasterClip& rect) const {
    if (!target || target->pitch != keptPitch_ || target->h != keptHeight_) return;
    const int x0 = std::max(rect.x0, 0), x1 = std::min(rect.x1, target->w);
    const int y0 = std::max(rect.y0, 0), y1 = std::min(rect.y1, target->h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        const size_t at =
            static_cast<size_t>(y) * static_cast<size_t>(keptPitch_) + static_cast<size_t>(x0) * 4;
        std::memcpy(static_cast<uint8_t*>(target->pixels) + at, pixels_.data() + at,
                    static_cast<size_t>(x1 - x0) * 4);
    }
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

void StillPrefix::EndFrame() {
    // Begin may stop early; entries of current_ past chained_ are left over from older frames.
    last_.assign(current_.begin(), current_.begin() + static_cast<ptrdiff_t>(chained_));
    std::swap(lastOwn_, own_);
    std::swap(lastBoxes_, boxes_);
    // SIZE_MAX makes the next Changed return false instead of comparing stale bounds.
    lastBoxesFrom_ = computed_ == batches_ ? boxesFrom_ : SIZE_MAX;
    lastBatches_ = batches_;
    lastSame_ = same_;
}

void StillPrefix::Join(RasterClip& into, const RasterClip& box) {
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    // An empty rect is replaced, since joining with its corners would stretch the result.
    if (into.x0 >= into.x1 || into.y0 >= into.y1) {
        into = box;
        return;
    }
    into.x0 = std::min(into.x0, box.x0);
    into.y0 = std::min(into.y0, box.y0);
    into.x1 = std::max(into.x1, box.x1);
    into.y1 = std::max(into.y1, box.y1);
}

}  // namespace bx
