/*
 * Checks the order in which a world calls its components and when destroyed objects really go.
 * Recorders write each callback into one shared list; a test steps the world, takes the list and
 * compares it with the order it expects. Awake and OnEnable come as soon as a component is added
 * to an active object, while Start waits for the next frame. Destroying only marks: what is marked
 * finishes the frame and is removed at its end. Systems that run around the components, driven
 * components and the world's clock are checked in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

using Events = std::vector<std::string>;

// Writes "<label> <callback>" into a shared list; Update can run a test's action.
class Recorder : public Component {
public:
    // The list is not owned and must outlive the component, since OnDestroy still writes to it.
    Recorder(Events* events, std::string label) : events_(events), label_(std::move(label)) {}
    // Runs after "Update" has been noted, and may destroy objects, this one included, as those go
    // only at the end of the frame.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "FocusGained" : "FocusLost"); }

private:
    void Note(const char* what) { events_->push_back(label_ + " " + what); }
    Events* events_;
    std::string label_;
};

// Records nothing; a second type to look for beside Recorder.
class Marker : public Component {};

class ComponentLifecycle : public test::WorldFixture {
protected:
    // On an active object Awake and OnEnable are already in the list when this returns.
    Recorder* Add(GameObject* object, const std::string& label) {
        return object->AddComponent<Recorder>(&events, label);
    }
    // The events so far, cleared for the next step of the test.
    Events Take() { return std::exchange(events, {}); }

    Events events;
};

TEST_F(ComponentLifecycle, CallbacksRunInOrderFromAwakeToOnDestroy) {
    GameObject* object = world().CreateObject("OBJECT");
    Add(object, "A");
    EXPECT_EQ(Take(), (Events{"A Awake", "A OnEnable"}));

    Step();
    // Start comes right before the first Update, and only once.
    EXPECT_EQ(Take(), (Events{"A Start", "A Update", "A LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate"}));

    world().Destroy(object);
    EXPECT_TRUE(Take().empty()) << "nothing runs before the end of the frame";
    Step();
    // The marked component runs its whole last frame before OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate", "A OnDisable", "A OnDestroy"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComponentLifecycle, ComponentOnAnInactiveObjectAwakesWhenTheObjectFirstBecomesActive) {
    GameObject* object = world().CreateObject("OBJECT");
    object->SetActive(false);
    Add(object, "A");
    Step();
    EXPECT_TRUE(Take().empty());

    object->SetActive(true);
    EXPECT_EQ(Take(), (Events{"A Awake", "A OnEnable"}));
    object->SetActive(false);
    // The second time only OnEnable runs, since Awake comes once in a component's life.
    object->SetActive(true);
    EXPECT_EQ(Take(), (Events{"A OnDisable", "A OnEnable"}));
}

TEST_F(ComponentLifecycle, DisabledComponentSkipsUpdatesUntilEnabledAgain) {
    Recorder* a = Add(world().CreateObject("OBJECT"), "A");
    Step();
    Take();
    a->SetEnabled(false);
    Step();
    // OnDisable came from within SetEnabled; the step after it added nothing.
    EXPECT_EQ(Take(), (Events{"A OnDisable"}));
    a->SetEnabled(true);
    Step();
    // Enabling again does not bring a second Start.
    EXPECT_EQ(Take(), (Events{"A OnEnable", "A Update", "A LateUpdate"}));
}

TEST_F(ComponentLifecycle, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    Recorder* spawner = Add(world().CreateObject("SPAWNER"), "A");
    Step();
    Take();
    spawner->onUpdate = [this](Recorder& self) {
        Add(world().CreateObject("SPAWNED"), "B");
        self.onUpdate = nullptr;
    };

    Step();
    // B wakes in the middle of A's update but gets neither Update nor LateUpdate in this frame.
    EXPECT_EQ(Take(), (Events{"A Update", "B Awake", "B OnEnable", "A LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "B Start", "B Update", "A LateUpdate", "B LateUpdate"}));
}

TEST_F(ComponentLifecycle, ObjectDestroyedInsideItsOwnUpdateGoesAtTheEndOfTheFrame) {
    GameObject* object = world().CreateObject("OBJECT");
    GameObject* child = world().CreateObject("CHILD", object);
    Recorder* a = Add(object, "A");
    Add(object, "B");
    Add(child, "C");
    Add(world().CreateObject("BYSTANDER"), "D");
    const ObjectHandle handle = object->handle();
    // Counted with the object and its child, which are the two missing at the end.
    const size_t before = world().ObjectCount();
    Step();
    Take();

    bool checkedInside = false;
    a->onUpdate = [&](Recorder& self) {
        world().Destroy(&self.gameObject());
        world().Destroy(&self.gameObject());  // twice is harmless
        // Still there for the rest of the frame, but no longer found.
        EXPECT_EQ(self.gameObject().name(), "OBJECT");
        EXPECT_TRUE(self.gameObject().destroyed());
        EXPECT_EQ(world().Resolve(handle), nullptr);
        EXPECT_EQ(world().Find("OBJECT"), nullptr);
        checkedInside = true;
    };
    Step();
    // The checks above stand inside the callback and would pass unseen if it never ran.
    EXPECT_TRUE(checkedInside);
    // The destroyed object and its child finish the frame, then go.
    EXPECT_EQ(Take(), (Events{"A Update", "B Update", "C Update", "D Update", "A LateUpdate", "B LateUpdate",
                              "C LateUpdate", "D LateUpdate", "A OnDisable", "A OnDestroy", "B OnDisable",
                              "B OnDestroy", "C OnDisable", "C OnDestroy"}));
    EXPECT_EQ(world().Resolve(handle), nullptr);
    EXPECT_EQ(world().ObjectCount(), before - 2);

    // The slot is reused by a new object, and the old handle still resolves to nothing.
    GameObject* next = world().CreateObject("NEXT");
    EXPECT_EQ(world().Resolve(handle), nullptr);
    EXPECT_EQ(world().Resolve(next->handle()), next);
    // Two more frames show that the new object in the reused slot does not bring back A, B or C;
    // only D, the bystander, still runs.
    Step(2);
    EXPECT_EQ(Take(), (Events{"D Update", "D LateUpdate", "D Update", "D LateUpdate"}));
}

TEST_F(ComponentLifecycle, ComponentAndItsObjectDestroyedInOneFrameGetOnDestroyOnceAndStopTheirRoutines) {
    GameObject* object = world().CreateObject("OBJECT");
    Recorder* a = Add(object, "A");
    int resumes = 0;
    // The counter is passed as an argument and not captured: the lambda is a temporary that is
    // gone after this statement, while the routine keeps its arguments for as long as it lives.
    a->StartRoutine([](int* count) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*count;
        }
    }(&resumes));
    Step();
    Take();
    const int resumesBefore = resumes;

    // Both the component and its object are marked, so it could be reached twice at the end of the
    // frame; OnDestroy must still come once.
    world().Destroy(a);
    world().Destroy(object);
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate", "A OnDisable", "A OnDestroy"}));
    EXPECT_EQ(world().routines().Count(), 0u);
    // Had the routine outlived its component, these frames would raise the count.
    Step(2);
    EXPECT_EQ(resumes, resumesBefore);
}

TEST_F(ComponentLifecycle, DestroyedComponentLeavesItsObject) {
    GameObject* object = world().CreateObject("OBJECT");
    Recorder* a = Add(object, "A");
    object->AddComponent<Marker>();
    Step();
    Take();
    world().Destroy(a);
    // The mark is set at once, though the component stays on its object until the frame ends.
    EXPECT_TRUE(a->destroyed());
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate", "A OnDisable", "A OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->components().size(), 1u);
}

TEST_F(ComponentLifecycle, TwoObjectsThatDestroyEachOtherInTheirUpdatesBothGoThatFrame) {
    // The one that updates second was already destroyed by the first; objects go in the order
    // they were destroyed. Both ways round: A's update destroys B's object, or A's own.
    for (bool firstKillsSecond : {true, false}) {
        SCOPED_TRACE(firstKillsSecond ? "A destroys TWO" : "A destroys ONE");
        GameObject* one = world().CreateObject("ONE");
        GameObject* two = world().CreateObject("TWO");
        Recorder* a = Add(one, "A");
        Recorder* b = Add(two, "B");
        Step();
        Take();
        const size_t before = world().ObjectCount();
        // B's object is marked here, yet B still gets its update in this frame and so can destroy
        // ONE in turn.
        a->onUpdate = [&](Recorder&) { world().Destroy(two); };
        b->onUpdate = [&](Recorder&) { world().Destroy(one); };
        // After the swap A destroys its own object, and B does the same with its own.
        if (!firstKillsSecond) std::swap(a->onUpdate, b->onUpdate);

        Step();
        Events expected{"A Update", "B Update", "A LateUpdate", "B LateUpdate"};
        const Events goA{"A OnDisable", "A OnDestroy"}, goB{"B OnDisable", "B OnDestroy"};
        // When A destroys TWO first, B goes before A. When A destroys ONE first, A goes before B.
        for (const Events* go : firstKillsSecond ? std::array{&goB, &goA} : std::array{&goA, &goB})
            expected.insert(expected.end(), go->begin(), go->end());
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(world().ObjectCount(), before - 2);
    }
}

TEST_F(ComponentLifecycle, ChildMovedOutOfADestroyedSubtreeStillGoesAndIsFreed) {
    // Where the marked child is moved to in the frame its parent is destroyed.
    struct Case {
        const char* name;
        bool toRoot;          // to no parent, else under a live object
        bool destroyNewHome;  // the new parent is destroyed too
    };
    const Case cases[] = {{"to the root", true, false},
                          {"under a live object", false, false},
                          {"under another destroyed object", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* home = world().CreateObject("HOME");
        GameObject* parent = world().CreateObject("PARENT");
        GameObject* child = world().CreateObject("CHILD", parent);
        GameObject* grandchild = world().CreateObject("GRANDCHILD", child);
        Add(child, "C");
        Add(grandchild, "G");
        const ObjectHandle childHandle = child->handle(), homeHandle = home->handle();
        Step();
        Take();
        const size_t before = world().ObjectCount();

        world().Destroy(parent);
        if (c.destroyNewHome) world().Destroy(home);
        // The child is moved after it was marked along with its parent, so it must go although it
        // no longer hangs below that parent.
        child->SetParent(c.toRoot ? nullptr : home);
        Step();

        const Events events = Take();
        EXPECT_EQ(std::count(events.begin(), events.end(), "C OnDestroy"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "G OnDestroy"), 1);
        EXPECT_EQ(world().Resolve(childHandle), nullptr);
        // Parent, child and grandchild make three, and the new home makes four where it is
        // destroyed too.
        EXPECT_EQ(world().ObjectCount(), before - (c.destroyNewHome ? 4 : 3));
        EXPECT_EQ(world().Resolve(homeHandle) == nullptr, c.destroyNewHome);
        if (!c.destroyNewHome) {
            // The home that lives on must not keep a pointer to the freed child.
            EXPECT_TRUE(home->children().empty());
            // Clears the home away, so the world is empty for the next case.
            world().Destroy(home);
            Step();
        }
        EXPECT_EQ(world().ObjectCount(), 0u);
    }
}

TEST_F(ComponentLifecycle, LiveObjectMovedUnderADestroyedObjectGoesWithIt) {
    GameObject* parent = world().CreateObject("PARENT");
    GameObject* mover = world().CreateObject("MOVER");
    Add(mover, "M");
    Step();
    Take();
    world().Destroy(parent);
    // The other way round: the mover was live until this call, and takes on the mark of its new
    // parent at once.
    mover->SetParent(parent);
    EXPECT_TRUE(mover->destroyed()) << "no longer found, like the rest of the subtree";
    Step();
    EXPECT_EQ(Take(), (Events{"M Update", "M LateUpdate", "M OnDisable", "M OnDestroy"}));
    EXPECT_EQ(world().ObjectCount(), 0u);
}

TEST_F(ComponentLifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = world().CreateObject("ROOT");
    GameObject* off = world().CreateObject("OFF", root);
    GameObject* deep = world().CreateObject("DEEP", off);
    Marker* marker = deep->AddComponent<Marker>();
    // The marker's own object is not switched off, only the one above it, which is enough to make
    // it inactive.
    off->SetActive(false);

    // Looks at the root itself and not below it, so it finds nothing whatever is active.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(/*includeInactive=*/true), marker);
    EXPECT_EQ(world().FindComponent<Marker>(), nullptr);
    EXPECT_EQ(world().FindComponent<Marker>(/*includeInactive=*/true), marker);
    off->SetActive(true);
    std::vector<Marker*> all;
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Marker*>{marker}));
}

TEST_F(ComponentLifecycle, ApplicationEventsReachEveryLiveComponent) {
    Add(world().CreateObject("ONE"), "A");
    GameObject* sleeping = world().CreateObject("SLEEPING");
    Add(sleeping, "B");
    // B was added while the object was active, so it has had its Awake. It still gets the
    // application's events although it is inactive.
    sleeping->SetActive(false);
    Recorder* gone = Add(world().CreateObject("GONE"), "C");
    // Only marked, as no step follows, but that already keeps the events from C.
    world().Destroy(gone);
    Take();

    world().SendApplicationFocus(false);
    world().SendApplicationFocus(true);
    world().SendApplicationQuit();
    EXPECT_EQ(Take(),
              (Events{"A FocusLost", "B FocusLost", "A FocusGained", "B FocusGained", "A Quit", "B Quit"}));
}

// Records where in the frame each phase runs, between the components' callbacks.
class PhaseProbe : public FrameSystem {
public:
    explicit PhaseProbe(Events* events) : events_(events) {}
    void RunPhase(FramePhase phase, World&) override {
        // A phase other than the first three is written down as Render.
        events_->push_back(phase == FramePhase::Input  ? "Input"
                           : phase == FramePhase::Step ? "Step"
                           : phase == FramePhase::Late ? "Late"
                                                       : "Render");
    }

private:
    Events* events_;
};

TEST_F(ComponentLifecycle, SystemsRunAroundTheComponentsInFramePhaseOrder) {
    Add(world().CreateObject("OBJECT"), "A");
    PhaseProbe probe(&events);
    world().AddSystem(&probe);
    world().AddSystem(&probe);  // once only
    Take();
    Step();
    EXPECT_EQ(Take(), (Events{"Input", "Step", "A Start", "A Update", "A LateUpdate", "Late", "Render"}));
    // The world was given a pointer to a local variable, so the probe is taken out before it goes
    // out of scope.
    world().RemoveSystem(&probe);
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate"}));
}

// Runs its components' Update and LateUpdate in the Step phase, in the order it was given them.
class Driver : public FrameSystem {
public:
    std::vector<Component*> driven;
    void RunPhase(FramePhase phase, World&) override {
        if (phase != FramePhase::Step) return;
        // The first DriveUpdate also runs Start, as the world does for the components it runs
        // itself.
        for (Component* c : driven) c->DriveUpdate();
        // A loop of its own, so every driven Update is done before the first LateUpdate.
        for (Component* c : driven) c->DriveLateUpdate();
    }
};

TEST_F(ComponentLifecycle, DrivenComponentsRunOnlyWhenTheirDriverRunsThem) {
    Recorder* a = Add(world().CreateObject("A"), "A");
    GameObject* bObject = world().CreateObject("B");
    Recorder* b = Add(bObject, "B");
    Driver driver;
    driver.driven = {b, a};  // the driver's order, not the order of creation
    // From here the world leaves both alone; without a driver they would not be updated at all.
    a->SetDriven(true);
    b->SetDriven(true);
    world().AddSystem(&driver);
    Take();
    Step();
    // Each callback appears once, so the world did not run the pair a second time after the Step
    // phase.
    EXPECT_EQ(Take(), (Events{"B Start", "B Update", "A Start", "A Update", "B LateUpdate", "A LateUpdate"}));

    bObject->SetActive(false);  // an inactive driven component is not run by its driver either
    // Drops the OnDisable that switching B off has just written.
    Take();
    Step();
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate"}));

    world().RemoveSystem(&driver);
    a->SetDriven(false);  // handed back: the world runs it again
    Step();
    // Handing A back does not start it again.
    EXPECT_EQ(Take(), (Events{"A Update", "A LateUpdate"}));
}

TEST_F(ComponentLifecycle, TimeScaleZeroHoldsScaledTimeWhileUnscaledTimeRuns) {
    // Sixty steps make one second on both clocks.
    Step(60);
    EXPECT_NEAR(world().time().time, 1.0, 1e-4);
    EXPECT_EQ(world().time().frameCount, 60u);

    world().SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(world().time().time, 1.0, 1e-4);
    EXPECT_EQ(world().time().deltaTime, 0.0f);
    EXPECT_NEAR(world().time().unscaledDeltaTime, Time::kFixedStep, 1e-7);
    // The 30 frames at scale 0 add half a second to unscaled time alone: 1 + 0.5.
    EXPECT_NEAR(world().time().unscaledTime, 1.5, 1e-4);

    world().SetTimeScale(-2);  // clamped: time never runs backwards
    EXPECT_EQ(world().timeScale(), 0.0f);
    // Not a number leaves the scale at 0 as well, so it never gets into the world's time.
    world().SetTimeScale(std::nanf(""));
    EXPECT_EQ(world().timeScale(), 0.0f);
    world().SetTimeScale(2);
    // A quarter second at scale 2 adds 0.25 * 2 = 0.5 to scaled time, from 1.0 to 1.5, and 0.25 to
    // unscaled time, from 1.5 to 1.75.
    world().Step(0.25f);
    EXPECT_NEAR(world().time().deltaTime, 0.5f, 1e-6);
    EXPECT_NEAR(world().time().time, 1.5, 1e-4);
    world().Step(-1);  // a clock going backwards counts as no time
    world().Step(std::nanf(""));
    EXPECT_NEAR(world().time().unscaledTime, 1.75, 1e-4);
    EXPECT_NEAR(world().time().time, 1.5, 1e-4);
}

}  // namespace
}  // namespace bx
