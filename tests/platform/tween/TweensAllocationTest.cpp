// Counts heap allocations to prove a running tween costs none per frame. The count replaces the
// global operator new for this test program; sanitizer builds keep their own and skip the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/Fadeable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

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

namespace bx {
namespace {

class FakeSprite : public Component, public Fadeable {
public:
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha; }

private:
    float alpha_ = 1;
};

class TweenAllocations : public test::WorldFixture {};

TEST_F(TweenAllocations, RunningTweensAllocateNothingPerFrame) {
    if (!BX_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    Tweens& tweens = world().tweens();
    GameObject* object = world().CreateObject("CARD");
    object->AddComponent<FakeSprite>();
    float sink = 0;
    int calls = 0;
    for (int i = 0; i < 40; ++i) {
        tweens.Move(object, {1, 0}, 2).SetEase(Ease::OutBack).OnUpdate([&calls] { ++calls; });
        tweens.LocalMove(object, {1, 0}, 0.05f).SetLoops(-1, LoopType::Yoyo);
        tweens.Scale(object, {2, 2, 1}, 2).SetDelay(0.02f);
        tweens.Rotate(object, 90, 2).SetUnscaled();
        tweens.Fade(object, 0, 2);
        // A capture too big for std::function's inline buffer.
        tweens.Value(0, 1, 2,
                     [&sink, &calls, object, i](float v) { sink += v + (object ? i : 0) + calls * 0; });
    }
    Step();  // warm-up: every tween has started

    Time time = world().time();
    const long before = gAllocations;
    for (int frame = 0; frame < 30; ++frame) {
        time.Advance(Time::kFixedStep);
        tweens.Update(time);
    }
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 240u);
}

}  // namespace
}  // namespace bx
