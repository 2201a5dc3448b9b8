/*
 * Checks the object pools of a world: filling them ahead, taking, returning, growing, and
 * recovering when instances or a pool's root are destroyed from outside. A factory registered
 * under "Bullet" builds objects that carry a probe, and all probes write to one shared list, so a
 * test can compare the exact order of activation, pool notices and callbacks. Tests empty that
 * list before the step they look at. Pool and key together select the ready instances, and the log
 * texts are checked as well.
 */
#include "platform/pool/Pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "platform/scene/Scenes.h"
#include "platform/templates/TemplateAssets.h"

namespace bx {
namespace {

using Events = std::vector<std::string>;

// Hears about pooling and activation; writes what happened into a shared list.
class PoolProbe : public Component, public Poolable {
public:
    explicit PoolProbe(Events* events) : events_(events) {}
    void OnTakeFromPool() override { events_->push_back("take"); }
    void OnReturnToPool() override { events_->push_back("return"); }

protected:
    void OnEnable() override { events_->push_back("enable"); }
    void OnDisable() override { events_->push_back("disable"); }

private:
    Events* events_;
};

class PoolsTest : public test::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // The key is "Bullet" but the object is named "BULLET"; messages about growth quote the
        // key, those about a refused return quote the object's name.
        pools().RegisterFactory("Bullet", [this](World& w) {
            GameObject* bullet = w.CreateObject("BULLET");
            bullet->AddComponent<PoolProbe>(&events);
            return bullet;
        });
    }
    Pools& pools() { return world().pools(); }
    // Hands out the recorded events and leaves the list empty, so a bare call discards what
    // happened so far.
    Events Take() { return std::exchange(events, {}); }

    Events events;
};

TEST_F(PoolsTest, PreloadMakesInactiveInstancesThatSurviveSceneChanges) {
    Write("Effects/Spark.json", R"({ "name": "SPARK", "children": [ { "name": "GLOW" } ] })");
    pools().Preload("Fx", "Effects/Spark", 3);
    pools().Preload("Fx", "Bullet", 2);
    EXPECT_EQ(pools().Available("Fx", "Effects/Spark"), 3u);
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 2u);
    EXPECT_EQ(pools().Available("Fx", "Nothing"), 0u);
    EXPECT_EQ(pools().Available("NoPool", "Bullet"), 0u);
    // Each Spark counts twice because of its GLOW child: 1 root + 3 * 2 + 2 bullets = 9. Both keys
    // share the one root of pool "Fx".
    EXPECT_EQ(world().ObjectCount(), 1u + 3 * 2 + 2) << "the pool's root and the instances";

    world().scenes().Register(0, "NEXT", [](World&) {});
    world().scenes().LoadScene(0);
    Step();
    EXPECT_EQ(pools().Available("Fx", "Effects/Spark"), 3u);
    EXPECT_EQ(world().Find("SPARK"), nullptr) << "ready instances are inactive";
}

TEST_F(PoolsTest, TakeParentsPlacesActivatesThenTellsPoolablesThenTheCallback) {
    pools().Preload("Fx", "Bullet", 1);
    // Drops what the probe recorded while the pool was being filled.
    Take();
    GameObject* gun = world().CreateObject("GUN");
    // The gun is moved and turned so that world and local positions differ. Read as local to the
    // gun, (10, 3) would end up at (7, 10) in the world, and the position checks would fail.
    gun->SetLocalPosition({10, 0});
    gun->SetLocalRotation(90);

    GameObject* seen = nullptr;
    GameObject* bullet = pools().Take("Fx", "Bullet", gun, Vec3{10, 3, 0}, [&](GameObject* o) {
        events.push_back("callback");
        seen = o;
    });
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(seen, bullet);
    // The instance is already active when its Poolables hear of the take, and the caller's
    // callback comes last.
    EXPECT_EQ(Take(), (Events{"enable", "take", "callback"}));
    EXPECT_TRUE(bullet->activeInHierarchy());
    EXPECT_EQ(bullet->parent(), gun);
    EXPECT_NEAR(bullet->position().x, 10, 1e-4);
    EXPECT_NEAR(bullet->position().y, 3, 1e-4) << "the position is in the world";
    EXPECT_EQ(pools().hits(), 1u);
    EXPECT_EQ(pools().misses(), 0u);
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 0u);
}

TEST_F(PoolsTest, ReturnTellsThenDeactivatesAndKeepsTheInstance) {
    GameObject* bullet = pools().Take("Fx", "Bullet");
    ASSERT_NE(bullet, nullptr);
    int frames = 0;
    // The counter is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A captured pointer would live in the lambda object, which is gone after this
    // statement while the routine goes on.
    bullet->GetComponent<PoolProbe>()->StartRoutine([](int* count) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*count;
        }
    }(&frames));
    Take();

    EXPECT_TRUE(pools().Return("Fx", bullet, [&](GameObject*) { events.push_back("callback"); }));
    // The notice and the callback come before the deactivation, so both still see an active
    // instance.
    EXPECT_EQ(Take(), (Events{"return", "callback", "disable"}));
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 1u);
    Step(2);
    EXPECT_EQ(frames, 0) << "a returned instance runs no routines";

    // The next take gets the same instance back.
    EXPECT_EQ(pools().Take("Fx", "Bullet"), bullet);
    EXPECT_TRUE(pools().Return(bullet)) << "the instance knows its pool";
}

// A refused return must have no side effects: no callback, no notice to Poolables, no change to
// the active state and nothing added to the ready instances. The overload without a pool name has
// to refuse the same cases, and null gives false.
TEST_F(PoolsTest, ReturningTwiceToTheWrongPoolOrWithoutAPoolIsLoggedAndIgnored) {
    GameObject* bullet = pools().Take("Fx", "Bullet");
    GameObject* stranger = world().CreateObject("STRANGER");
    ASSERT_TRUE(pools().Return("Fx", bullet));
    Take();

    int callbacks = 0;
    auto count = [&](GameObject*) { ++callbacks; };
    EXPECT_FALSE(pools().Return("Fx", bullet, count));
    EXPECT_FALSE(pools().Return(bullet, count));
    EXPECT_TRUE(logs().Contains("pool 'Fx': 'BULLET' was already returned; ignored"));

    GameObject* taken = pools().Take("Fx", "Bullet");
    Take();
    EXPECT_FALSE(pools().Return("Enemies", taken, count));
    EXPECT_TRUE(logs().Contains("pool 'Enemies': 'BULLET' belongs to pool 'Fx'; not returned"));
    EXPECT_TRUE(taken->activeSelf()) << "left as it was";

    EXPECT_FALSE(pools().Return("Fx", stranger, count));
    EXPECT_FALSE(pools().Return(stranger, count));
    EXPECT_FALSE(pools().Return(nullptr));
    EXPECT_TRUE(logs().Contains("'STRANGER' was not made by a pool; not returned"));
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(Take().empty()) << "no Poolable was told";
    // The only bullet is out as taken, so any of the refused returns that had stored something
    // would show here.
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 0u);
}

TEST_F(PoolsTest, EmptyPoolGrowsAndSaysSoOncePerKey) {
    pools().Preload("Fx", "Bullet", 1);
    std::vector<GameObject*> taken;
    // One ready instance serves the first take, a hit; the other three takes are misses that make
    // new ones, with one message for all three.
    for (int i = 0; i < 4; ++i) taken.push_back(pools().Take("Fx", "Bullet"));
    for (GameObject* o : taken) ASSERT_NE(o, nullptr);
    EXPECT_EQ(pools().hits(), 1u);
    EXPECT_EQ(pools().misses(), 3u);
    EXPECT_EQ(logs().Count("pool 'Fx': no ready 'Bullet', making more"), 1u);

    for (GameObject* o : taken) pools().Return(o);
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 4u) << "what grew is kept";
    pools().Take("Other", "Bullet");
    // The second message comes from pool "Other": the same key in another pool is reported on its
    // own.
    EXPECT_EQ(logs().Count("no ready 'Bullet'"), 2u);
}

TEST_F(PoolsTest, TakeDuringItsOwnTakeCallbackGivesASecondInstance) {
    pools().Preload("Fx", "Bullet", 1);
    GameObject* inner = nullptr;
    GameObject* outer = pools().Take("Fx", "Bullet", nullptr, {}, [&](GameObject*) {
        // The outer instance has already left the ready ones when its callback runs, so this take
        // finds none and has to make another. Handing out the same object twice would make outer
        // and inner equal.
        if (!inner) inner = pools().Take("Fx", "Bullet", nullptr, Vec3{5, 0, 0});
    });
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(outer, inner);
    EXPECT_TRUE(outer->activeInHierarchy());
    EXPECT_TRUE(inner->activeInHierarchy());
    EXPECT_EQ(inner->position().x, 5);
    EXPECT_TRUE(pools().Return(inner));
    EXPECT_TRUE(pools().Return(outer));
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 2u);
}

// An instance destroyed while it rests must not be counted or handed out, so the next take makes a
// new one. A key with no factory or template gives null and a message, and preloading it adds
// nothing.
TEST_F(PoolsTest, InstancesDestroyedElsewhereAreSkippedAndMissingTemplatesLogged) {
    GameObject* loose = pools().Take("Fx", "Bullet");
    pools().Return(loose);
    world().Destroy(loose);  // destroyed while resting in the pool
    Step();
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 0u);
    GameObject* fresh = pools().Take("Fx", "Bullet");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());

    EXPECT_EQ(pools().Take("Fx", "Effects/Nowhere"), nullptr);
    EXPECT_TRUE(logs().Contains("pool 'Fx': cannot make an instance of 'Effects/Nowhere'"));
    pools().Preload("Fx", "Effects/Nowhere", 3);
    EXPECT_EQ(pools().Available("Fx", "Effects/Nowhere"), 0u);
}

TEST_F(PoolsTest, DestroyedPoolRootIsMadeAgain) {
    pools().Preload("Fx", "Bullet", 2);
    // Ready instances hang under this root, so destroying it takes both bullets along. The later
    // return needs a root again and must make one with the same name.
    GameObject* root = world().Find("[Pool] Fx");
    ASSERT_NE(root, nullptr);
    world().Destroy(root);
    Step();
    EXPECT_EQ(pools().Available("Fx", "Bullet"), 0u) << "its instances went with it";
    GameObject* bullet = pools().Take("Fx", "Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(pools().Return(bullet));
    ASSERT_NE(bullet->parent(), nullptr);
    EXPECT_EQ(bullet->parent()->name(), "[Pool] Fx");
}

}  // namespace
}  // namespace bx
