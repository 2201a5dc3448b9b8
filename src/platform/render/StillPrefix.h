#pragma once
// The pixels of a frame's first batches, kept from one frame to the next. A menu draws the same
// backdrop every frame behind a few moving things: when a frame's first batches hash the same as
// the frames before (vertices, colours, textures and their revisions, clip, blend, view), the
// renderer copies the kept pixels instead of drawing those batches again, and when the frame
// before is still on the target, it draws again only where the batches after them changed. The
// pixels are the same either way; in a fight the camera moves, the first batch differs and the
// check stops there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/SoftwareRaster.h"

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

    // Starts a frame of `batches` batches; hashOf(i) gives batch i's own hash. Returns how many
    // leading batches the kept pixels hold (0: none; the caller clears and draws every batch).
    template <typename HashOf>
    size_t Begin(uint64_t seed, size_t batches, HashOf&& hashOf);
    // Copies the kept pixels into the target: all of them, or those of one rect.
    void Restore(SDL_Surface* target) const;
    void Restore(SDL_Surface* target, const RasterClip& rect) const;

    // After Begin returned `from` > 0: the pixel rect that the batches from `from` on cover now
    // or covered in the last frame where they changed since then (empty: none changed), from
    // their hashes and their pixel bounds boxOf(i). False when the last frame cannot tell (a
    // different number of batches, or its bounds were not worked out).
    template <typename HashOf, typename BoxOf>
    bool Changed(size_t from, HashOf&& hashOf, BoxOf&& boxOf, RasterClip& dirty);
    // Batch i's pixel bounds this frame (after Changed).
    const RasterClip& box(size_t i) const { return boxes_[i]; }

    // After Begin: the number of batches after which the caller calls Keep (0: not this frame).
    size_t keepAfter() const { return keepAfter_; }
    // Copies the target's pixels as they are after keepAfter() batches.
    void Keep(const SDL_Surface* target);
    // This frame's hashes and bounds become the last frame's.
    void EndFrame();

private:
    static void Join(RasterClip& into, const RasterClip& box);

    std::vector<uint64_t> last_, current_;  // chained hashes, as far as they were worked out
    std::vector<uint64_t> lastOwn_, own_;   // each batch's own hash
    std::vector<RasterClip> lastBoxes_, boxes_;
    size_t chained_ = 0;   // batches whose chained hashes were worked out this frame
    size_t computed_ = 0;  // batches whose own hashes were
    size_t batches_ = 0, lastBatches_ = 0;
    size_t boxesFrom_ = SIZE_MAX, lastBoxesFrom_ = SIZE_MAX;  // first batch with own hash and bounds
    size_t same_ = 0, lastSame_ = 0;                          // leading batches shared with the frame before
    size_t keepAfter_ = 0;
    // The kept pixels: the target after `kept_` batches whose chained hash is keptHash_.
    std::vector<uint8_t> pixels_;
    size_t kept_ = 0;
    uint64_t keptHash_ = 0;
    int keptPitch_ = 0, keptHeight_ = 0;
};

template <typename HashOf>
size_t StillPrefix::Begin(uint64_t seed, size_t batches, HashOf&& hashOf) {
    batches_ = batches;
    current_.resize(batches);
    own_.resize(batches);
    boxes_.resize(batches);
    boxesFrom_ = SIZE_MAX;
    // Chained hashes up to the first batch that differs from the last frame's (or all of them
    // where the last frame's were not worked out), and at least as far as the kept pixels reach.
    size_t computed = 0, same = 0;
    uint64_t h = seed;
    for (size_t i = 0; i < batches; ++i) {
        own_[i] = hashOf(i);
        h = Mix(h, own_[i]);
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
    chained_ = computed_ = computed;
    same_ = same;
    const bool hit = kept_ > 0 && kept_ <= computed && current_[kept_ - 1] == keptHash_;
    const size_t restored = hit ? kept_ : 0;
    if (!hit) kept_ = 0;  // stale: later frames stop hashing at their first change again
    // Keep pixels again only where the leading batches have held for two frames running: a
    // prefix that changes every other frame (a camera that moves in fits) is not worth the copy.
    const size_t stable = same < lastSame_ ? same : lastSame_;
    keepAfter_ = stable > restored ? stable : 0;
    return restored;
}

template <typename HashOf, typename BoxOf>
bool StillPrefix::Changed(size_t from, HashOf&& hashOf, BoxOf&& boxOf, RasterClip& dirty) {
    for (size_t i = computed_; i < batches_; ++i) own_[i] = hashOf(i);
    computed_ = batches_;
    for (size_t i = from; i < batches_; ++i) boxes_[i] = boxOf(i);
    boxesFrom_ = from;
    if (lastBatches_ != batches_ || lastBoxesFrom_ > from) return false;
    dirty = {};
    for (size_t i = from; i < batches_; ++i) {
        if (own_[i] == lastOwn_[i]) continue;
        Join(dirty, boxes_[i]);
        Join(dirty, lastBoxes_[i]);
    }
    return true;
}

}  // namespace bx
