/*
 * Drives scene loading in a test world and checks when a switch happens and what outlives it. The
 * fixture registers three scenes whose build callbacks and destroy probes append to one shared
 * list, so that list shows the order of teardown and building. A load request only takes effect
 * inside Step, which runs the frames, and Take empties the list so that the next check sees just
 * what came after it.
 */
#include "platform/scene/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

using Events = std::vector<std::string>;

// Writes the owner's name to the list when the component is destroyed. The list is borrowed, not
// owned.
class DestroyProbe : public Component {
public:
    explicit DestroyProbe(Events* events) : events_(events) {}

protected:
    void OnDestroy() override { events_->push_back(gameObject().name() + " destroyed"); }

private:
    Events* events_;
};

class ScenesTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        for (int index = 0; index < 3; ++index) {
            std::string name = "SCENE" + std::to_string(index);
            // The name is captured by value because the callback runs later, when the loop's
            // string is gone.
            world().scenes().Register(index, name, [this, name](World& w) {
                events.push_back(name + " built");
                w.CreateObject(name + "_ROOT")->AddComponent<DestroyProbe>(&events);
            });
        }
    }
    // Returns the events so far and leaves the list empty, so expectations don't pile up.
    Events Take() { return std::exchange(events, {}); }

    Events events;
};

TEST_F(ScenesTest, SyncLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
    world().scenes().LoadScene(0);
    Step();
    EXPECT_EQ(world().scenes().activeScene(), 0);
    EXPECT_EQ(world().scenes().SceneName(0), "SCENE0");

    GameObject* manager = world().CreateObject("MANAGER");
    manager->AddComponent<DestroyProbe>(&events);
    // The child is never marked itself. It has to survive through its parent.
    GameObject* managerChild = world().CreateObject("MANAGER_CHILD", manager);
    world().DontDestroyOnLoad(manager);
    GameObject* prop = world().CreateObject("PROP");
    prop->AddComponent<DestroyProbe>(&events);
    world().CreateObject("PROP_CHILD", prop)->AddComponent<DestroyProbe>(&events);
    // An inactive object must be torn down and get its OnDestroy like the others.
    GameObject* hidden = world().CreateObject("HIDDEN");
    hidden->AddComponent<DestroyProbe>(&events);
    hidden->SetActive(false);
    // Handles are taken while the objects live. After the switch the prop's pointer dangles, but
    // its handle resolves to null.
    const ObjectHandle managerHandle = manager->handle(), childHandle = managerChild->handle();
    const ObjectHandle propHandle = prop->handle();
    Take();

    EXPECT_TRUE(world().scenes().LoadScene(1));
    EXPECT_EQ(world().scenes().activeScene(), 0) << "nothing happens before the end of the frame";
    Step();
    // The old scene goes first, a parent before its child, and only then is the new one built.
    // MANAGER is absent because it survived.
    EXPECT_EQ(Take(), (Events{"SCENE0_ROOT destroyed", "PROP destroyed", "PROP_CHILD destroyed",
                              "HIDDEN destroyed", "SCENE1 built"}));
    EXPECT_EQ(world().scenes().activeScene(), 1);
    EXPECT_EQ(world().Resolve(managerHandle), manager);
    EXPECT_EQ(world().Resolve(childHandle), managerChild) << "a survivor keeps its children";
    EXPECT_EQ(world().Resolve(propHandle), nullptr);
    EXPECT_NE(world().Find("SCENE1_ROOT"), nullptr);
}

TEST_F(ScenesTest, SurvivorMarkedThroughAChildKeepsItsRoot) {
    GameObject* root = world().CreateObject("ROOT");
    GameObject* child = world().CreateObject("CHILD", root);
    world().DontDestroyOnLoad(child);
    EXPECT_TRUE(
        logs().Contains("DontDestroyOnLoad('CHILD'): not a root object; its root 'ROOT' survives instead"));
    world().scenes().LoadScene(2);
    Step();
    EXPECT_EQ(world().Resolve(root->handle()), root);
    EXPECT_TRUE(root->persistent());
}

TEST_F(ScenesTest, AsyncLoadRisesToNinetyPercentThenActivatesWhenAllowed) {
    world().scenes().LoadScene(0);
    Step();
    Take();
    auto load = world().scenes().LoadSceneAsync(1, 4);
    ASSERT_NE(load, nullptr);
    // Cleared before the fourth frame, since a load that may activate does so on its last frame.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress, 0.0f);

    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(load->progress);
    }
    // Four loading frames share 0.9, so each adds 0.225. From the fourth on, progress waits at 0.9
    // for permission.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i;
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world().scenes().activeScene(), 0);
    EXPECT_TRUE(Take().empty());

    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(world().scenes().activeScene(), 1);
    EXPECT_EQ(Take(), (Events{"SCENE0_ROOT destroyed", "SCENE1 built"}));
    Step(3);
    EXPECT_TRUE(Take().empty()) << "activates once";
}

TEST_F(ScenesTest, AsyncLoadWithActivationAllowedFinishesAfterItsFrames) {
    auto load = world().scenes().LoadSceneAsync(2, 3);
    Step(2);
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(load->progress, 0.0f);
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world().scenes().activeScene(), 2);
}

TEST_F(ScenesTest, UnknownSceneIsLoggedAndNothingChanges) {
    world().scenes().LoadScene(0);
    Step();
    Take();
    EXPECT_FALSE(world().scenes().LoadScene(7));
    // A refused async load still returns an object, already done, so a caller that waits on isDone
    // doesn't wait forever.
    auto load = world().scenes().LoadSceneAsync(-1);
    EXPECT_TRUE(load->isDone);
    world().scenes().Register(-2, "NEGATIVE", [](World&) {});
    // Enough frames for a wrongly queued switch to show itself.
    Step(12);
    EXPECT_EQ(world().scenes().activeScene(), 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(logs().Contains("LoadScene: no scene with index 7"));
    EXPECT_TRUE(logs().Contains("LoadSceneAsync: no scene with index -1"));
    EXPECT_TRUE(logs().Contains("scene 'NEGATIVE': index -2 is negative"));
    EXPECT_EQ(world().scenes().SceneName(7), "");
}

}  // namespace
}  // namespace bx
