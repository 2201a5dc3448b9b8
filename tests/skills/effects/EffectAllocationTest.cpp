// Counts heap allocations to prove that playing fighter effects costs none per frame once the
// pool has warmed up. See support/AllocationCounter.h.
#include <gtest/gtest.h>

#include "skills/effects/EffectFixture.h"
#include "support/AllocationCounter.h"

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
    if (!CountingAllocations()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    sound->calls.reserve(1024);  // the test recorder's own list is not the effects' cost
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 2, 10);
    spam->ShowAura(true, true, {0.3f, 0.6f, 1, 1});
    spam->ShowSuperFX(true);
    PlayFrames(240);  // the pool grows to what this rhythm needs

    const uint64_t misses = world().pools().misses();
    const uint64_t hits = world().pools().hits();
    const long before = ThreadAllocations();
    PlayFrames(180);
    EXPECT_EQ(ThreadAllocations() - before, 0);
    EXPECT_GT(world().pools().hits(), hits + 60) << "effects were not spawned while counting";
    EXPECT_EQ(world().pools().misses(), misses) << "the pool had to make more after warm-up";
}

}  // namespace
}  // namespace bx::test
