// Counts heap allocations to prove a running tween costs none per frame. The count replaces the
// global operator new for this test program; sanitizer builds keep their own and skip the test.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Fadeable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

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
    if (!test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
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
    const long before = test::ThreadAllocations();
    for (int frame = 0; frame < 30; ++frame) {
        time.Advance(Time::kFixedStep);
        tweens.Update(time);
    }
    EXPECT_EQ(test::ThreadAllocations() - before, 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 240u);
}

}  // namespace
}  // namespace bx
