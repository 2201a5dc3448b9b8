// Counts heap allocations to prove that playing fighter effects costs none per frame once the
// pool has warmed up. The count replaces the global operator new for this test program;
// sanitizer builds keep their own and skip the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "skills/effects/EffectFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define BX_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BX_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef BX_COUNT_ALLOCATIONS
#define BX_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local long gAllocations = 0;
}

#if BX_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace bx::test {
namespace {

// A fight's worth of effects: a charging aura with its ground effects and the full-KI aura
// burning, while dust, trails, guard sparks and hit flashes come and go.
class EffectsAtPlay : public EffectFixture {
protected:
    void PlayFrames(int frames) {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (frame_ % 18 == 0) spam->SpawnJumpFX();
            if (frame_ % 6 == 0) spam->SpawnMoveFX(frame_ % 12 == 0);
            if (frame_ % 12 == 3) spam->SpawnSmokeFX();
            if (frame_ % 20 == 5) spam->SpawnBlockFX({1, 1, 0});
            if (frame_ % 15 == 7) spam->SpawnTemplateAt("Effects/Fighter/HitFlash", {1, 1.2f, 0});
            if (frame_ % 90 == 45) {
                spam->ShowAura(false, true, Color::White());
                spam->ShowAura(true, true, {0.3f, 0.6f, 1, 1});
            }
            spam->gameObject().Translate({0.01f, 0, 0});
            Step();
        }
    }
    int frame_ = 0;
};

TEST_F(EffectsAtPlay, PlayingEffectsAllocatesNothingPerFrameAfterWarmUp) {
#if !BX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    sound->calls.reserve(1024);  // the test recorder's own list is not the effects' cost
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 2, 10);
    spam->ShowAura(true, true, {0.3f, 0.6f, 1, 1});
    spam->ShowSuperFX(true);
    PlayFrames(240);  // the pool grows to what this rhythm needs

    const uint64_t misses = world().pools().misses();
    const uint64_t hits = world().pools().hits();
    const long before = gAllocations;
    PlayFrames(180);
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_GT(world().pools().hits(), hits + 60) << "effects were not spawned while counting";
    EXPECT_EQ(world().pools().misses(), misses) << "the pool had to make more after warm-up";
}

}  // namespace
}  // namespace bx::test
