/*
 * Checks when coroutines attached to a component start, resume, finish and get stopped.
 * StartRoutine runs a routine up to its first wait; after that, stepping the world resumes it in a
 * pass that comes after the Update calls of the frame. The routines append their steps to one
 * shared event list, and the tests step frame by frame, emptying the list between expectations. So
 * both the frame and the order within it are pinned down. The later tests end routines early, by
 * stopping, deactivating, destroying or throwing.
 */
#include "platform/core/Routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

using Events = std::vector<std::string>;

// A component that owns the routines of a test; Update runs the test's action.
class Host : public Component {
public:
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        // Most tests leave the action unset, and calling an empty std::function throws.
        if (onUpdate) onUpdate(*this);
    }
};

// Each routine writes its steps into the shared list; parameters live in the coroutine frame.
Routine Ticker(Events* events, std::string name, int steps) {
    // Step 0 is written during StartRoutine and each later entry one frame on, so 2 steps finish
    // after two frames. With 0 steps it never suspends.
    for (int i = 0; i < steps; ++i) {
        events->push_back(name + " " + std::to_string(i));
        co_await NextFrame{};
    }
    events->push_back(name + " done");
}

Routine WaitScaled(Events* events, float seconds) {
    co_await WaitForSeconds{seconds};
    events->push_back("scaled");
}

Routine WaitUnscaled(Events* events, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    events->push_back("unscaled");
}

// Never ends by itself, and counts resumptions only: the run up to the first wait adds nothing.
Routine Frames(int* count) {
    for (;;) {
        co_await NextFrame{};
        ++*count;
    }
}

class RoutinesTest : public test::WorldFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the next line already uses world().
        WorldFixture::SetUp();
        host = world().CreateObject("HOST")->AddComponent<Host>();
    }
    // Hands over the events and leaves the list empty, so each expectation sees only what happened
    // since the last call.
    Events Take() { return std::exchange(events, {}); }

    Host* host = nullptr;
    Events events;
};

TEST_F(RoutinesTest, RunAtOnceToTheFirstWaitThenOnceEachFrame) {
    RoutineId id = host->StartRoutine(Ticker(&events, "t", 2));
    EXPECT_FALSE(id.IsNull());
    EXPECT_EQ(Take(), (Events{"t 0"}));
    Step();
    EXPECT_EQ(Take(), (Events{"t 1"}));
    Step();
    EXPECT_EQ(Take(), (Events{"t done"}));
    EXPECT_FALSE(world().routines().IsRunning(id));
    EXPECT_EQ(world().routines().Count(), 0u);

    // One that never waits is over before StartRoutine returns.
    EXPECT_TRUE(host->StartRoutine(Ticker(&events, "quick", 0)).IsNull());
    EXPECT_EQ(Take(), (Events{"quick done"}));
}

TEST_F(RoutinesTest, NextFrameFromAnUpdateResumesOnTheFollowingFrame) {
    // A hit flash: white now, normal colour again on the next frame, after one drawn frame.
    host->onUpdate = [this](Host& self) {
        self.StartRoutine(Ticker(&events, "flash", 1));
        events.push_back("frame " + std::to_string(world().time().frameCount));
        // This replaces the lambda that is running, so it has to be its last act; its captures are
        // gone afterwards.
        self.onUpdate = [this](Host&) {
            events.push_back("frame " + std::to_string(world().time().frameCount));
        };
    };
    Step();
    EXPECT_EQ(Take(), (Events{"flash 0", "frame 0"}));
    Step();
    EXPECT_EQ(Take(), (Events{"frame 1", "flash done"}));
}

TEST_F(RoutinesTest, ScaledWaitsCountFromTheFrameTheyStartIn) {
    // Started in an Update or between frames, a one second wait takes sixty frames of 1/60 s.
    host->onUpdate = [this](Host& self) {
        self.StartRoutine(WaitScaled(&events, 1.0f));
        self.onUpdate = nullptr;
    };
    // The first of these frames starts the wait and its own time does not count, so sixty more are
    // needed and the 61st step ends it. Started between frames, as further down, the wait ends on
    // the 60th.
    Step(60);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Events{"scaled"}));

    host->StartRoutine(WaitScaled(&events, 1.0f));
    Step(59);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Events{"scaled"}));
}

TEST_F(RoutinesTest, TimeScaleZeroHoldsScaledWaitsWhileUnscaledWaitsRun) {
    host->StartRoutine(WaitScaled(&events, 0.5f));
    host->StartRoutine(WaitUnscaled(&events, 0.5f));
    world().SetTimeScale(0);
    StepSeconds(0.5f);
    EXPECT_EQ(Take(), (Events{"unscaled"}));
    StepSeconds(2);
    EXPECT_TRUE(Take().empty());

    world().SetTimeScale(0.5f);  // half speed: half a second of scaled time takes a second
    // 0.9 s at half speed is 0.45 s of scaled time, still short of 0.5; another 0.2 s brings it to
    // 0.55.
    StepSeconds(0.9f);
    EXPECT_TRUE(Take().empty());
    StepSeconds(0.2f);
    EXPECT_EQ(Take(), (Events{"scaled"}));
}

TEST_F(RoutinesTest, WaitUntilChecksOncePerFrameFromTheNextFrameOn) {
    int checks = 0;
    bool open = false;
    // The lambda captures nothing and takes pointers as parameters: the closure is a temporary
    // that dies after this statement, while parameters are copied into the coroutine frame and
    // outlast the waits.
    host->StartRoutine([](Events* events, int* checks, bool* open) -> Routine {
        co_await WaitUntil{[=] {
            ++*checks;
            return *open;
        }};
        events->push_back("open");
    }(&events, &checks, &open));
    EXPECT_EQ(checks, 0);
    Step(3);
    EXPECT_EQ(checks, 3);
    open = true;
    Step();
    EXPECT_EQ(Take(), (Events{"open"}));
    // Once the condition has held it is not called again, so the count stays at 4.
    Step();
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutinesTest, WaitForAnotherRoutineAndForANestedRoutine) {
    RoutineId ticker = host->StartRoutine(Ticker(&events, "inner", 2));
    host->StartRoutine([](Events* events, RoutineId other) -> Routine {
        co_await WaitForRoutine{other};
        events->push_back("after other");
        co_await Ticker(events, "nested", 1);
        events->push_back("after nested");
        co_await WaitForRoutine{RoutineId{}};  // no routine: goes straight on
        events->push_back("end");
    }(&events, ticker));
    EXPECT_EQ(Take(), (Events{"inner 0"}));
    Step();
    EXPECT_EQ(Take(), (Events{"inner 1"}));
    Step();  // the waiting routine comes later in the order, so it goes on in the same pass
    EXPECT_EQ(Take(), (Events{"inner done", "after other", "nested 0"}));
    Step();
    EXPECT_EQ(Take(), (Events{"nested done"}));
    // The nested routine ended in the previous frame, but its caller goes on one frame later. The
    // null wait then costs no frame, so both entries come together.
    Step();
    EXPECT_EQ(Take(), (Events{"after nested", "end"}));
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutinesTest, StopOneOrAllOfAComponent) {
    Host* other = world().CreateObject("OTHER")->AddComponent<Host>();
    RoutineId a = host->StartRoutine(Ticker(&events, "a", 100));
    host->StartRoutine(Ticker(&events, "b", 100));
    other->StartRoutine(Ticker(&events, "c", 100));
    // Drops the "a 0", "b 0" and "c 0" written while starting.
    Take();

    host->StopRoutine(a);
    host->StopRoutine(a);            // twice is harmless
    host->StopRoutine(RoutineId{});  // so is no routine
    Step();
    EXPECT_EQ(Take(), (Events{"b 1", "c 1"}));

    // Stops b but not c, which belongs to another component.
    host->StopAllRoutines();
    Step();
    EXPECT_EQ(Take(), (Events{"c 2"}));
    EXPECT_EQ(world().routines().Count(), 1u);
}

TEST_F(RoutinesTest, ARoutineCanStopItself) {
    RoutineId self;
    // The id is passed by pointer because it is assigned only after StartRoutine returns; the
    // first wait makes sure it is set before it is read.
    self = host->StartRoutine([](Events* events, Host* host, RoutineId* id) -> Routine {
        co_await NextFrame{};
        events->push_back("before stop");
        host->StopRoutine(*id);
        co_await NextFrame{};
        events->push_back("after stop");
    }(&events, host, &self));
    Step(3);
    EXPECT_EQ(Take(), (Events{"before stop"}));
    EXPECT_FALSE(world().routines().IsRunning(self));
}

TEST_F(RoutinesTest, DeactivatingTheObjectMidWaitStopsItForGood) {
    host->StartRoutine(WaitScaled(&events, 0.5f));
    int frames = 0;
    host->StartRoutine(Frames(&frames));
    // Ten frames are a third of the half-second wait, so both routines are still pending when the
    // object is switched off.
    Step(10);
    host->gameObject().SetActive(false);
    EXPECT_EQ(world().routines().Count(), 0u);
    host->gameObject().SetActive(true);
    StepSeconds(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(frames, 10);

    // A parent switched off stops the routines of the whole subtree.
    GameObject* child = world().CreateObject("CHILD", &host->gameObject());
    // The host is active again at this point, so the child's routine does start and only the
    // parent's switch can stop it.
    child->AddComponent<Host>()->StartRoutine(Frames(&frames));
    host->gameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(frames, 10);
    // An inactive object cannot start one.
    EXPECT_TRUE(host->StartRoutine(Frames(&frames)).IsNull());
}

TEST_F(RoutinesTest, DestroyingTheObjectMidWaitStopsItAtOnce) {
    int frames = 0;
    host->StartRoutine(Frames(&frames));
    host->StartRoutine(WaitScaled(&events, 1.0f / 60.0f));
    Step(2);
    const int framesBefore = frames;
    Take();

    // Destroyed by another component this frame: the routines do not run again, even though
    // the object only goes at the end of the frame.
    Host* killer = world().CreateObject("KILLER")->AddComponent<Host>();
    GameObject* victim = &host->gameObject();
    // Due in the very next frame, as is the frame counter. The destruction happens in an Update,
    // ahead of the routine pass, so neither may run in it.
    host->StartRoutine(WaitScaled(&events, 1.0f / 60.0f));
    killer->onUpdate = [&](Host& self) {
        world().Destroy(victim);
        self.onUpdate = nullptr;
    };
    Step(3);
    EXPECT_EQ(frames, framesBefore);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutinesTest, ResumeInTheOrderTheyStarted) {
    Host* second = world().CreateObject("SECOND")->AddComponent<Host>();
    // HOST was created before SECOND, and the starts alternate between them, so grouping by object
    // or component would give a different order.
    second->StartRoutine(Ticker(&events, "1", 3));
    host->StartRoutine(Ticker(&events, "2", 3));
    second->StartRoutine(Ticker(&events, "3", 3));
    Take();
    Step();
    EXPECT_EQ(Take(), (Events{"1 1", "2 1", "3 1"}));
    Step();
    EXPECT_EQ(Take(), (Events{"1 2", "2 2", "3 2"}));
}

TEST_F(RoutinesTest, RoutineStartedByARoutineWaitsForTheNextPass) {
    host->StartRoutine([](Events* events, Host* host) -> Routine {
        co_await NextFrame{};
        // The new routine runs to its first wait inside this call, which puts "late 0" ahead of
        // "starter".
        host->StartRoutine(Ticker(events, "late", 1));
        events->push_back("starter");
    }(&events, host));
    Step();
    EXPECT_EQ(Take(), (Events{"late 0", "starter"}));
    Step();
    EXPECT_EQ(Take(), (Events{"late done"}));
}

TEST_F(RoutinesTest, ExceptionEndsTheRoutineAndIsLogged) {
    RoutineId id = host->StartRoutine([]() -> Routine {
        // The wait moves the throw out of StartRoutine and into the frame's pass, where it must
        // not escape from Step.
        co_await NextFrame{};
        throw std::runtime_error("combo table missing");
    }());
    Step();
    EXPECT_FALSE(world().routines().IsRunning(id));
    EXPECT_TRUE(logs().Contains("routine ended by an exception: combo table missing"));
}

}  // namespace
}  // namespace bx
