/*
 * Runs tweens in a live world, frame by frame, and checks when they start, what they write and how
 * they end. The tests start tweens through chained calls, advance with Step, then read the driven
 * object, the counters filled by callbacks, and IsActive or ActiveCount. Durations are in seconds
 * and Step counts frames, so the expected values rest on 60 frames a second. Later tests change
 * the tween list from inside callbacks and use ids whose tween is gone, which pins down how slots
 * are reused and when a new tween gets its first update.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fadeable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

// Turns seconds into Step counts: half of it is the 30 frames of a 0.5 second tween, a quarter is
// the 15 frames to its middle.
constexpr int kFramesPerSecond = 60;

class Tweening : public test::WorldFixture {
protected:
    // Looked up on each call, because RestartWorld puts a fresh world in place in the middle of a
    // test and a kept reference would belong to the old one.
    Tweens& tweens() { return world().tweens(); }
};

// World values under a parent go through the parent's transform and round a little.
void ExpectNear(Vec3 actual, Vec3 expected, const char* label, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

// Fade reaches components through the Fadeable interface. This one just stores the alpha, so a
// test can read back what was written.
class FakeSprite : public Component, public Fadeable {
public:
    explicit FakeSprite(float alpha) : alpha_(alpha) {}
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha; }

private:
    float alpha_;
};

// Has no Fadeable side. It sits between two sprites to show that Fade passes over such components.
class Plain : public Component {};

// A transform kind of tween: how to start it and how to read what it drives.
struct TransformCase {
    const char* name;
    // Returns the ref so that the test can still chain OnComplete or From onto the tween.
    std::function<TweenRef(Tweens&, GameObject*, float duration)> start;
    // Must read the same space that start writes, world for Move and local for the others.
    std::function<Vec3(const GameObject&)> read;
    Vec3 target;
};

// Each row writes its target twice, once in the start call and once as the expected value, so the
// two must be changed together.
const std::vector<TransformCase>& TransformCases() {
    static const std::vector<TransformCase> cases = {
        {"Move",
         [](Tweens& t, GameObject* o, float d) {
             return t.Move(o, {3.3f, -2.7f, 1}, d);
         },
         [](const GameObject& o) { return o.position(); },
         {3.3f, -2.7f, 1}},
        {"LocalMove",
         [](Tweens& t, GameObject* o, float d) {
             return t.LocalMove(o, {3.3f, -2.7f, 1}, d);
         },
         [](const GameObject& o) { return o.localPosition(); },
         {3.3f, -2.7f, 1}},
        {"Scale",
         [](Tweens& t, GameObject* o, float d) {
             return t.Scale(o, {-2.1f, 0.7f, 1}, d);
         },
         [](const GameObject& o) { return o.localScale(); },
         {-2.1f, 0.7f, 1}},
        {"Rotate",
         [](Tweens& t, GameObject* o, float d) { return t.Rotate(o, 137.3f, d); },
         [](const GameObject& o) {
             // The angle goes into x so that one Vec3 comparison serves all kinds.
             return Vec3{o.localRotation(), 0, 0};
         },
         {137.3f, 0, 0}},
    };
    return cases;
}

TEST_F(Tweening, EveryTransformKindReachesItsTargetExactlyAtItsDuration) {
    for (const TransformCase& c : TransformCases()) {
        RestartWorld();  // a fresh world per case
        // Under a moved parent, so world and local values differ.
        GameObject* parent = world().CreateObject("PARENT");
        parent->SetPosition({10.1f, 5.3f});
        GameObject* object = world().CreateObject("CARD", parent);
        object->SetLocalPosition({0.7f, 0.9f});
        // Taken through the case's own reader: for Move this is the world position (10.8, 6.2),
        // for LocalMove (0.7, 0.9).
        const Vec3 start = c.read(*object);
        int completed = 0;
        TweenId id = c.start(tweens(), object, 0.5f).OnComplete([&] { ++completed; });

        // 29 of the 30 frames, so the tween must still be running and short of its target.
        Step(kFramesPerSecond / 2 - 1);
        EXPECT_TRUE(tweens().IsActive(id)) << c.name;
        EXPECT_NE(c.read(*object), c.target) << c.name;
        EXPECT_EQ(completed, 0) << c.name;

        // The 30th frame reaches 0.5 seconds. The target, the end of the tween and the one
        // OnComplete call all fall on this same frame.
        Step();
        ExpectNear(c.read(*object), c.target, c.name);
        EXPECT_FALSE(tweens().IsActive(id)) << c.name;
        EXPECT_EQ(completed, 1) << c.name;

        // Halfway with the default ease, linear.
        TweenId back = c.start(tweens(), object, 0.5f).From(start);
        // The object already stands at the target, so without From this tween would have no
        // distance to cover. 15 of 30 frames bring it to the middle.
        Step(kFramesPerSecond / 4);
        const Vec3 mid = Lerp(start, c.target, 0.5f);
        ExpectNear(c.read(*object), mid, c.name, 1e-3f);
        EXPECT_TRUE(tweens().IsActive(back)) << c.name;
    }
}

TEST_F(Tweening, EaseShapesTheWayToTheTarget) {
    GameObject* object = world().CreateObject("CARD");
    tweens().LocalMove(object, {1, 0}, 0.5f).SetEase(Ease::InQuad);
    // Half the time through InQuad is 0.5 * 0.5, a quarter of the way.
    Step(kFramesPerSecond / 4);
    EXPECT_NEAR(object->localPosition().x, 0.25f, 1e-4);
}

TEST_F(Tweening, DurationZeroCompletesOnTheFirstUpdate) {
    // A negative duration counts as zero. Both finish in the first Step, with the target written
    // and OnComplete called once.
    for (float duration : {0.0f, -1.0f}) {
        RestartWorld();  // a fresh world per case
        GameObject* object = world().CreateObject("CARD");
        int completed = 0;
        tweens().Move(object, {4, 5}, duration).OnComplete([&] { ++completed; });
        Step();
        EXPECT_EQ(object->position(), Vec3(4, 5)) << duration;
        EXPECT_EQ(completed, 1) << duration;
        EXPECT_EQ(tweens().ActiveCount(), 0u) << duration;
    }
}

TEST_F(Tweening, DelayPassesBeforeTheStartValueIsCaptured) {
    GameObject* object = world().CreateObject("CARD");
    std::vector<float> seen;
    // Records x on each update, so the first entry shows which start value the tween took.
    tweens().Move(object, {10, 0}, 0.5f).SetDelay(0.25f).OnUpdate([&] {
        seen.push_back(object->position().x);
    });

    Step(5);
    EXPECT_EQ(object->position().x, 0);
    object->SetPosition({4, 0});  // moved by something else while the tween waits
    Step(10);
    // 5 + 10 frames make up the 0.25 second delay, and the position set from outside has not been
    // overwritten.
    EXPECT_EQ(object->position().x, 4);  // still waiting: the delay is 15 frames

    // One frame more than the duration, so the test does not depend on which frame the delay runs
    // out in.
    Step(kFramesPerSecond / 2 + 1);
    ASSERT_FALSE(seen.empty());
    // The first step after the delay leaves from 4, not from 0.
    EXPECT_GE(seen.front(), 4.0f);
    // From 4 to 10 is 6 units over 30 frames, or 0.2 a frame, so the first value is 4.2 at most. A
    // start captured at 0 would give about 0.33.
    EXPECT_LE(seen.front(), 4.0f + 6.0f / 30 + 1e-4f);
    EXPECT_EQ(object->position().x, 10);
}

TEST_F(Tweening, FadeDrivesEveryFadeableFromTheFirstOnesAlpha) {
    GameObject* object = world().CreateObject("PANEL");
    auto* back = object->AddComponent<FakeSprite>(0.8f);
    object->AddComponent<Plain>();
    auto* front = object->AddComponent<FakeSprite>(0.2f);
    tweens().Fade(object, 0, 0.5f);

    // Both sprites share the start value 0.8, so halfway to 0 both are at 0.4. The front one
    // leaves its own 0.2 behind.
    Step(kFramesPerSecond / 4);
    EXPECT_NEAR(back->GetAlpha(), 0.4f, 1e-4);
    EXPECT_NEAR(front->GetAlpha(), 0.4f, 1e-4);
    Step(kFramesPerSecond / 4);
    EXPECT_EQ(back->GetAlpha(), 0);
    EXPECT_EQ(front->GetAlpha(), 0);
}

TEST_F(Tweening, FadeWithNothingFadeableRunsOutHarmlessly) {
    GameObject* object = world().CreateObject("EMPTY");
    bool completed = false;
    tweens().Fade(object, 0, 0.1f).OnComplete([&] { completed = true; });
    // 0.1 seconds is 6 frames. With nothing to write to, the tween still runs its time and
    // completes.
    Step(6);
    EXPECT_TRUE(completed);
}

// One loop setting with the value it must end on. A yoyo with an even count ends back at the
// start, an odd one at the target.
struct LoopCase {
    LoopType type;
    int loops;
    float endValue;
    int reversals;  // frames where the value changes direction
};

TEST_F(Tweening, LoopsRunTheirCountThenCompleteOnce) {
    const LoopCase cases[] = {
        {LoopType::Yoyo, 2, 0, 1},
        {LoopType::Yoyo, 3, 1, 2},
        {LoopType::Restart, 3, 1, 4},  // each restart drops to the start and climbs again
        {LoopType::Restart, 1, 1, 0},
    };
    // The 0.25 second loop at 60 frames a second.
    constexpr int kFramesPerLoop = 15;
    for (const LoopCase& c : cases) {
        RestartWorld();  // a fresh world per case
        std::vector<float> values;
        int completed = 0;
        int completedAtFrame = -1;
        int frame = 0;
        tweens()
            .Value(0, 1, 0.25f, [&](float v) { values.push_back(v); })
            .SetLoops(c.loops, c.type)
            .OnComplete([&] {
                ++completed;
                completedAtFrame = frame;
            });
        // Counts in the outer variable, which OnComplete reads to note its frame. The 30 extra
        // frames would show a late update or a second completion.
        for (frame = 1; frame <= c.loops * kFramesPerLoop + 30; ++frame) Step();

        const std::string label =
            (c.type == LoopType::Yoyo ? "yoyo x" : "restart x") + std::to_string(c.loops);
        EXPECT_EQ(completed, 1) << label;
        EXPECT_EQ(completedAtFrame, c.loops * kFramesPerLoop) << label;
        // One value for each frame and none after completion: three loops give 45.
        ASSERT_EQ(values.size(), static_cast<size_t>(c.loops * kFramesPerLoop)) << label;
        EXPECT_EQ(values.back(), c.endValue) << label;
        int reversals = 0;
        for (size_t i = 2; i < values.size(); ++i) {
            // Compares the signs of two neighbouring steps, hence the start at index 2. A restart
            // counts twice, once for the drop and once for the new climb, so three restart loops
            // give 4.
            if ((values[i] - values[i - 1] > 0) != (values[i - 1] - values[i - 2] > 0)) ++reversals;
        }
        EXPECT_EQ(reversals, c.reversals) << label;
    }
}

TEST_F(Tweening, InfiniteLoopKeepsGoingUntilKilled) {
    float value = 0;
    int restarts = 0;
    int completed = 0;
    TweenId id = tweens()
                     .Value(0, 1, 0.1f,
                            [&](float v) {
                                // Within a loop the value rises, so a drop marks a new loop.
                                if (v < value) ++restarts;
                                value = v;
                            })
                     .SetLoops(-1)
                     .OnComplete([&] { ++completed; });
    Step(10 * kFramesPerSecond);
    EXPECT_TRUE(tweens().IsActive(id));
    EXPECT_EQ(completed, 0);
    // 600 frames at 6 a loop are 100 loops with 99 restarts between them. The tolerance of 1
    // allows for rounding at a loop's edge.
    EXPECT_NEAR(restarts, 99, 1);

    // An endless tween has no end of its own; killing it with complete writes the target value and
    // calls OnComplete.
    tweens().Kill(id, true);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens().IsActive(id));
}

TEST_F(Tweening, ZeroTimeScaleHoldsScaledTweensButNotUnscaledOnes) {
    GameObject* scaled = world().CreateObject("SCALED");
    GameObject* unscaled = world().CreateObject("UNSCALED");
    int scaledUpdates = 0;
    TweenId scaledId = tweens().LocalMove(scaled, {1, 0}, 0.5f).OnUpdate([&] { ++scaledUpdates; });
    TweenId unscaledId = tweens().LocalMove(unscaled, {1, 0}, 0.5f).SetUnscaled();

    // Set after both tweens exist, so it governs tweens already in the list as well.
    world().SetTimeScale(0);
    Step(kFramesPerSecond / 2);
    EXPECT_EQ(scaled->localPosition().x, 0);
    EXPECT_TRUE(tweens().IsActive(scaledId));
    EXPECT_LE(scaledUpdates, 1);  // at most the frame it started on
    EXPECT_EQ(unscaled->localPosition().x, 1);
    EXPECT_FALSE(tweens().IsActive(unscaledId));

    world().SetTimeScale(1);
    // The held frames did not count towards the duration: the scaled tween still needs its full
    // 30.
    Step(kFramesPerSecond / 2);
    EXPECT_EQ(scaled->localPosition().x, 1);
    EXPECT_FALSE(tweens().IsActive(scaledId));
}

TEST_F(Tweening, DestroyedTargetStopsItsTweensWithoutCallbacks) {
    GameObject* parent = world().CreateObject("PARENT");
    GameObject* child = world().CreateObject("CHILD", parent);
    GameObject* other = world().CreateObject("OTHER");
    int updates = 0;
    int completed = 0;
    auto held = std::make_shared<int>(0);  // captured: freed with the tween
    tweens()
        .Move(child, {5, 0}, 0.5f)
        .OnUpdate([&, held] {
            (void)held;
            ++updates;
        })
        .OnComplete([&, held] {
            (void)held;
            ++completed;
        });
    // A Value tween moves no object itself. Passing the child as its last argument ties it to the
    // child's life.
    tweens()
        .Value(
            0, 1, 0.5f,
            [&, held](float) {
                (void)held;
                ++updates;
            },
            child)
        .OnComplete([&] { ++completed; });
    TweenId survivor = tweens().Move(other, {5, 0}, 0.5f);

    Step(10);
    // Two tweens counted over 10 frames. The survivor has no callback that counts.
    EXPECT_EQ(updates, 20);
    world().Destroy(parent);  // the child goes with it
    Step(kFramesPerSecond);

    EXPECT_EQ(updates, 20);
    EXPECT_EQ(completed, 0);
    // The local pointer is the last owner, so the dead tweens' callbacks have been destroyed, not
    // merely left uncalled.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(tweens().IsActive(survivor));  // ran out on its own
    EXPECT_EQ(other->position().x, 5);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, TargetDestroyedFromItsOwnUpdateStopsSafely) {
    GameObject* object = world().CreateObject("CARD");
    int updates = 0;
    bool completed = false;
    tweens()
        .Move(object, {5, 0}, 0.5f)
        .OnUpdate([&] {
            // Destroys the target while its own tween is being updated. The third call must be the
            // last, with no completion after it.
            if (++updates == 3) world().Destroy(object);
        })
        .OnComplete([&] { completed = true; });
    Step(kFramesPerSecond);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, KillStopsWhereItIsOrJumpsToTheEndWithComplete) {
    for (bool complete : {false, true}) {
        RestartWorld();  // a fresh world per case
        GameObject* object = world().CreateObject("CARD");
        int completed = 0;
        TweenId id = tweens().LocalMove(object, {6, 0}, 0.5f).OnComplete([&] { ++completed; });
        Step(kFramesPerSecond / 4);
        // Read from the object rather than computed, so the comparison after the kill can be
        // exact.
        const float halfway = object->localPosition().x;

        tweens().Kill(id, complete);
        EXPECT_FALSE(tweens().IsActive(id));
        // Without complete the object stays where the last frame left it; with complete it jumps
        // to 6 inside the Kill call, before another Step.
        EXPECT_EQ(object->localPosition().x, complete ? 6 : halfway) << complete;
        EXPECT_EQ(completed, complete ? 1 : 0) << complete;

        tweens().Kill(id, true);  // a second kill of a dead tween does nothing
        Step(kFramesPerSecond);
        EXPECT_EQ(object->localPosition().x, complete ? 6 : halfway) << complete;
        EXPECT_EQ(completed, complete ? 1 : 0) << complete;
    }
}

TEST_F(Tweening, KillWithCompleteDuringTheDelayStillEndsAtTheTarget) {
    GameObject* object = world().CreateObject("CARD");
    bool completed = false;
    TweenId id = tweens().Scale(object, {2, 2, 1}, 0.5f).SetDelay(1).OnComplete([&] { completed = true; });
    // One frame into a one second delay, so the tween is still waiting when it is killed.
    Step();
    tweens().Kill(id, true);
    EXPECT_EQ(object->localScale(), Vec3(2, 2, 1));
    EXPECT_TRUE(completed);
}

TEST_F(Tweening, KillAllOfATargetLeavesOtherTargetsRunning) {
    GameObject* a = world().CreateObject("A");
    GameObject* b = world().CreateObject("B");
    tweens().Move(a, {1, 0}, 1);
    tweens().Rotate(a, 90, 1);
    TweenId onB = tweens().Move(b, {1, 0}, 1);
    int completed = 0;
    tweens()
        .Value(
            0, 1, 1, [](float) {}, a)
        .OnComplete([&] { ++completed; });
    Step();

    // Finishes all three tweens bound to a in this call: position and angle jump to their targets
    // and the Value tween calls OnComplete. The tween on b keeps running.
    tweens().KillAll(a, true);
    EXPECT_EQ(a->position().x, 1);
    EXPECT_EQ(a->localRotation(), 90);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    EXPECT_TRUE(tweens().IsActive(onB));

    tweens().KillAll();
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, TweenStartedInOnCompleteFirstUpdatesOnTheNextFrame) {
    GameObject* object = world().CreateObject("CARD");
    TweenId second;
    int secondUpdates = 0;
    // The callback fills the outer second when the first tween completes, on its 6th frame.
    TweenId first = tweens().LocalMove(object, {1, 0}, 0.1f).OnComplete([&] {
        second = tweens().LocalMove(object, {1, 3}, 0.1f).OnUpdate([&] { ++secondUpdates; });
    });
    Step(6);

    EXPECT_FALSE(tweens().IsActive(first));
    ASSERT_TRUE(tweens().IsActive(second));
    // An id holds more than the slot index, so two tweens that use the same slot in turn still
    // compare as different.
    EXPECT_NE(first, second);  // even when it takes over the first one's slot
    EXPECT_EQ(secondUpdates, 0);
    // The second tween was added while the frame's updates were under way and must not be advanced
    // in that same frame.
    EXPECT_EQ(object->localPosition(), Vec3(1, 0));

    Step();
    EXPECT_EQ(secondUpdates, 1);
    EXPECT_GT(object->localPosition().y, 0);
    // With the Step above this makes 6 frames, the second tween's whole 0.1 seconds.
    Step(5);
    EXPECT_EQ(object->localPosition(), Vec3(1, 3));
}

TEST_F(Tweening, CallbacksMayKillAndStartTweensFreely) {
    GameObject* object = world().CreateObject("CARD");
    TweenId victim = tweens().Value(0, 1, 1, [](float) {});
    int victimCompleted = 0;
    tweens().Kill(victim);
    victim = tweens().Value(0, 1, 1, [](float) {}).OnComplete([&] {
        ++victimCompleted;
        // Far more than the slots reserved, so they move while callbacks run.
        for (int i = 0; i < 1000; ++i) tweens().LocalMove(object, {1, 0}, 1);
    });
    // Holds both ids in one place, so the callback needs to capture just one pointer for them. It
    // is read when Step runs, after self has been filled in.
    struct Ids {
        TweenId victim, self;
    } ids{victim, {}};
    // Two pointers: small enough to live inside the std::function, that is inside the slot that
    // moves when the victim's OnComplete grows the slots.
    ids.self = tweens().Value(0, 1, 1, [this, &ids](float) {
        // Runs the victim's OnComplete right here, which adds 1000 tweens while this callback is
        // still executing. It then goes on to use its captures, which must have survived the move
        // of the slots.
        tweens().Kill(ids.victim, true);
        tweens().Kill(ids.self);
    });
    TweenId self = ids.self;
    Step();

    EXPECT_EQ(victimCompleted, 1);
    EXPECT_FALSE(tweens().IsActive(self));
    // The 1000 new tweens alone: the victim completed and the caller killed itself.
    EXPECT_EQ(tweens().ActiveCount(), 1000u);
    EXPECT_EQ(object->localPosition().x, 0);  // the new ones wait for the next frame

    Step();
    EXPECT_GT(object->localPosition().x, 0);

    int updates = 0;
    tweens().Value(0, 1, 1, [&](float) {
        ++updates;
        // Ends the 1000 movers too, as well as the tween whose callback is running.
        tweens().KillAll();  // from inside, this one included
    });
    Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    Step();
    EXPECT_EQ(updates, 1);
}

TEST_F(Tweening, StaleIdsDoNothing) {
    GameObject* object = world().CreateObject("CARD");
    TweenId old = tweens().Move(object, {1, 0}, 0.1f);
    tweens().Kill(old);
    TweenId reused = tweens().Move(object, {2, 0}, 0.1f);
    // The test needs the slot to be reused; with a different index the stale id could not reach
    // the new tween anyway.
    ASSERT_EQ(reused.index, old.index);

    // If the stale ref got through, the 5 second delay would keep the new tween from arriving
    // within the 6 frames below.
    TweenRef(&tweens(), old).SetDelay(5).OnComplete([] { FAIL() << "a stale ref reached a new tween"; });
    tweens().Kill(old, true);
    EXPECT_TRUE(tweens().IsActive(reused));
    EXPECT_FALSE(tweens().IsActive(TweenId{}));
    Step(6);
    EXPECT_EQ(object->position().x, 2);
}

TEST_F(Tweening, TransformTweenWithoutTargetIsRefusedWithAnError) {
    // The refused call returns a null ref, and further calls chained onto it do nothing.
    TweenRef ref = tweens().Move(nullptr, {1, 0}, 1).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_TRUE(ref.id().IsNull());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_TRUE(logs().Contains("Move", "without a target"));
    Step();
}

}  // namespace
}  // namespace bx
