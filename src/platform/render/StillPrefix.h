#pragma once
// The pixels of a frame's first batches, kept from one frame to the next. A menu draws the same
// backdrop every frame behind a few moving things: when a frame's first batches hash the same as
// the frames before (vertices, colours, textures and their revisions, clip, blend, view), the
// renderer copies the kept pixels instead of drawing those batches again. The pixels are the
// same either way; in a fight the camera moves, the first batch differs and the check stops there.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace bx {

class StillPrefix {
public:
    // A 64-bit hash, fed word by word.
    static uint64_t Mix(uint64_t h, uint64_t word) {
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 31);
    }
    static uint64_t MixBytes(uint64_t h, const void* data, size_t bytes);

    // Forgets the kept pixels and the frames before (a new target).
    void Reset();

    // Starts a frame of `batches` batches on `target`; hashOf(i) gives batch i's own hash. Returns
    // how many leading batches were restored into the target from the kept pixels (0: none, the
    // caller clears the target and draws every batch).
    template <typename HashOf>
    size_t Begin(SDL_Surface* target, uint64_t seed, size_t batches, HashOf&& hashOf);
    // After Begin: the number of batches after which the caller calls Keep (0: not this frame).
    size_t keepAfter() const { return keepAfter_; }
    // Copies the target's pixels as they are after keepAfter() batches.
    void Keep(const SDL_Surface* target);

private:
    size_t Finish(SDL_Surface* target, size_t batches, size_t computed, size_t same);

    std::vector<uint64_t> last_;     // last frame's chained hashes, as far as they were worked out
    std::vector<uint64_t> current_;  // this frame's
    size_t lastSame_ = 0;            // leading batches the last frame shared with the one before it
    size_t keepAfter_ = 0;
    // The kept pixels: the target after `kept_` batches whose chained hash is keptHash_.
    std::vector<uint8_t> pixels_;
    size_t kept_ = 0;
    uint64_t keptHash_ = 0;
    int keptPitch_ = 0, keptHeight_ = 0;
};

template <typename HashOf>
size_t StillPrefix::Begin(SDL_Surface* target, uint64_t seed, size_t batches, HashOf&& hashOf) {
    current_.resize(batches);
    // Chained hashes up to the first batch that differs from the last frame's (or all of them
    // where the last frame's were not worked out), and at least as far as the kept pixels reach.
    size_t computed = 0, same = 0;
    uint64_t h = seed;
    for (size_t i = 0; i < batches; ++i) {
        h = Mix(h, hashOf(i));
        current_[i] = h;
        computed = i + 1;
        if (i < last_.size()) {
            if (h != last_[i]) {
                if (i + 1 >= kept_) break;
                continue;
            }
            if (same == i) same = i + 1;
        }
    }
    return Finish(target, batches, computed, same);
}

}  // namespace bx
