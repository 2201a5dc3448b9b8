// Particle emitters: fixed capacity, one-shot effects going back to their pool, determinism
// with a seed, and the demo effect templates.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/pool/Pools.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

constexpr const char* kPool = "Effects";

// A one-shot burst; `childLifetime` > 0 adds a child emitter whose particles live that long.
GameObject* MakeBurst(World& world, float lifetime, float childLifetime = 0) {
    GameObject* o = world.CreateObject("Burst");
    auto* e = o->AddComponent<ParticleEmitter>();
    e->looping = false;
    e->burst = 5;
    e->rate = 0;
    // Equal ends take the chance out of the lifetime, so the tests know when the last particle
    // dies.
    e->lifetime = {lifetime, lifetime};
    if (childLifetime > 0) {
        GameObject* child = world.CreateObject("Trail", o);
        auto* c = child->AddComponent<ParticleEmitter>();
        c->looping = false;
        c->burst = 3;
        c->rate = 0;
        c->lifetime = {childLifetime, childLifetime};
    }
    return o;
}

class ParticleTest : public WorldFixture {};

TEST_F(ParticleTest, OneShotEmitterReturnsToItsPoolOnceEveryParticleHasDied) {
    world().pools().RegisterFactory("Test/Burst", [](World& w) { return MakeBurst(w, 0.2f); });
    world().pools().Preload(kPool, "Test/Burst", 1);
    GameObject* fx = world().pools().Take(kPool, "Test/Burst", nullptr, Vec3{1, 2, 0});
    ASSERT_NE(fx, nullptr);
    // The one preloaded object is now out, so none is left to take.
    EXPECT_EQ(world().pools().Available(kPool, "Test/Burst"), 0u);
    // The burst comes with the first step, not with Take.
    Step();
    EXPECT_EQ(fx->GetComponent<ParticleEmitter>()->aliveCount(), 5);
    StepSeconds(0.3f);
    EXPECT_EQ(world().pools().Available(kPool, "Test/Burst"), 1u);
    EXPECT_FALSE(fx->activeSelf());

    // Taken again, it plays afresh and goes back again.
    GameObject* again = world().pools().Take(kPool, "Test/Burst");
    // The pool held just this object, so taking again must reuse it instead of building another.
    EXPECT_EQ(again, fx);
    Step();
    EXPECT_EQ(fx->GetComponent<ParticleEmitter>()->aliveCount(), 5);
    StepSeconds(0.3f);
    EXPECT_EQ(world().pools().Available(kPool, "Test/Burst"), 1u);
    // Going back twice for one run would be logged, so this checks that the emitter returns its
    // object once each time.
    EXPECT_FALSE(logs().Contains("already returned"));
}

TEST_F(ParticleTest, PooledEffectWithSeveralEmittersWaitsForTheLastOne) {
    world().pools().RegisterFactory("Test/Two", [](World& w) { return MakeBurst(w, 0.1f, 0.5f); });
    // Nothing was preloaded, so the pool has to build this one through the factory.
    GameObject* fx = world().pools().Take(kPool, "Test/Two");
    // The root's particles live 0.1 s and the child's 0.5 s. At 0.3 s the root has finished, but
    // switching it off would take the child's live particles with it.
    StepSeconds(0.3f);  // the root's particles are gone, the child's are not
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(fx->children()[0]->activeSelf());
    // 0.7 s in total, past the child's 0.5 s, so the whole effect may go back.
    StepSeconds(0.4f);
    EXPECT_EQ(world().pools().Available(kPool, "Test/Two"), 1u);
    // The child must come back playing with its root.
    world().pools().Take(kPool, "Test/Two");
    // The effect that was just returned is the only one in this pool, so fx is the object in use
    // again.
    Step();
    EXPECT_EQ(fx->children()[0]->GetComponent<ParticleEmitter>()->aliveCount(), 3);
}

TEST_F(ParticleTest, OneShotEmitterOutsideAPoolSwitchesItsObjectOff) {
    GameObject* fx = MakeBurst(world(), 0.1f);
    StepSeconds(0.3f);
    EXPECT_FALSE(fx->activeSelf());
    fx->SetActive(true);  // and plays again when switched back on
    Step();
    EXPECT_EQ(fx->GetComponent<ParticleEmitter>()->aliveCount(), 5);
}

// A paused world holds particles where they are, a burst still to come included (it would draw
// random numbers the paused fight draws later, in another order).
TEST_F(ParticleTest, APausedWorldHoldsParticlesAndTheirPendingBurst) {
    // Paused before the emitter is made, so that its burst is still waiting when the steps run.
    world().SetTimeScale(0);
    GameObject* fx = MakeBurst(world(), 0.1f);
    Step(10);
    auto* emitter = fx->GetComponent<ParticleEmitter>();
    EXPECT_EQ(emitter->aliveCount(), 0);
    world().SetTimeScale(1);
    Step();
    EXPECT_EQ(emitter->aliveCount(), 5);
    // A copy, since the particle itself may be changed by the steps that follow.
    const Vec2 at = emitter->particles()[0].position;
    world().SetTimeScale(0);
    Step(30);
    EXPECT_EQ(emitter->aliveCount(), 5) << "no particle aged out while paused";
    EXPECT_EQ(emitter->particles()[0].position, at);
}

TEST_F(ParticleTest, ParticleCountNeverExceedsCapacity) {
    GameObject* o = world().CreateObject("Fountain");
    auto* e = o->AddComponent<ParticleEmitter>();
    e->SetCapacity(10);
    // Burst and rate both ask for far more than 10 particles, and with lifetimes of 2 to 3 seconds
    // places free up slowly.
    e->burst = 50;
    e->rate = 1000;
    e->lifetime = {2, 3};
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        most = std::max(most, e->aliveCount());
        ASSERT_LE(e->aliveCount(), e->capacity());
    }
    // Exactly 10: the limit is reached as well as kept. An emitter that made too few would pass
    // the check in the loop.
    EXPECT_EQ(most, 10);
    // Emit returns how many particles it really added, which is none when the array is full.
    EXPECT_EQ(e->Emit(5), 0);
}

// Runs an emitter with random speed, angle, lifetime and start point in a world of its own, and
// returns x and y of each live particle. A difference in the number alive shows up too, as a
// different length.
std::vector<float> RunSparks(uint64_t seed) {
    World world(WorldSettings{seed, false});
    GameObject* o = world.CreateObject("Sparks");
    auto* e = o->AddComponent<ParticleEmitter>();
    e->burst = 12;
    e->rate = 30;
    e->speed = {1, 5};
    e->angle = {0, 360};
    e->lifetime = {0.5f, 1.5f};
    e->gravity = {0, -9};
    e->emitRadius = 0.3f;
    for (int i = 0; i < 40; ++i) world.Step();
    std::vector<float> out;
    for (int i = 0; i < e->aliveCount(); ++i) {
        out.push_back(e->particles()[i].position.x);
        out.push_back(e->particles()[i].position.y);
    }
    return out;
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    std::vector<float> a = RunSparks(99), b = RunSparks(99), c = RunSparks(100);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, DemoEffectTemplatesLoadWithoutErrors) {
    // Templates name their components by type, so the particle types have to be registered before
    // one is instantiated.
    RegisterParticleComponents(ComponentRegistry::Shared());
    for (const char* path :
         {"Effects/Demo/Aura", "Effects/Demo/Dust", "Effects/Demo/Sparks", "Effects/Demo/HitFlash"}) {
        SCOPED_TRACE(path);
        GameObject* fx = Templates::Instantiate(world(), path);
        ASSERT_NE(fx, nullptr);
        auto* e = fx->GetComponent<ParticleEmitter>();
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->capacity(), 1);
        StepSeconds(0.1f);
        EXPECT_GT(e->aliveCount(), 0);
    }
    EXPECT_FALSE(logs().Contains("error"));
    EXPECT_FALSE(logs().Contains("unknown field"));
}

TEST_F(ParticleTest, BadTemplateFieldsAreLoggedWithFileAndFieldAndDefaultsKept) {
    RegisterParticleComponents(ComponentRegistry::Shared());
    // Three fields are wrong, each in its own way: a negative count, an unknown blend name and a
    // range with three numbers. The good burst beside them must still be read.
    Json doc = Json::parse(R"({ "name": "Bad", "components": [ { "type": "ParticleEmitter",
        "maxParticles": -4, "blend": "glowy", "lifetime": [1, 2, 3], "burst": 3 } ] })");
    GameObject* fx = Templates::InstantiateJson(world(), doc, "Effects/Bad.json");
    ASSERT_NE(fx, nullptr);
    auto* e = fx->GetComponent<ParticleEmitter>();
    EXPECT_TRUE(logs().Contains("Effects/Bad.json", "maxParticles"));
    EXPECT_TRUE(logs().Contains("Effects/Bad.json", "blend"));
    EXPECT_TRUE(logs().Contains("Effects/Bad.json", "lifetime"));
    // -4 is raised to the smallest usable capacity, 1.
    EXPECT_EQ(e->capacity(), 1);
    EXPECT_EQ(e->blend, BlendMode::Alpha);
    EXPECT_EQ(e->burst, 3);
}

TEST_F(ParticleTest, AuthoredNumbersBeyondWhatAnEmitterCanUseAreBoundedWhenRead) {
    RegisterParticleComponents(ComponentRegistry::Shared());
    struct Case {
        const char* fields;
        const char* logged;
    };
    // The first two numbers fit their types but are far too large: 2000000000 is still below the
    // int limit of 2147483647. The others don't fit at all, as a float ends near 3.4e38. Each case
    // must be logged under its field's name.
    const Case cases[] = {
        {R"("rate": 777777777190)", "rate"},  {R"("burst": 2000000000)", "burst"},
        {R"("burst": 99999999999)", "burst"},  // beyond an int: refused, the default kept
        {R"("speed": [1, 1e39])", "speed"},    // beyond a float
        {R"("size": 1e39)", "size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Two cases log the same field, so a line left from one could pass for the other's.
        logs().Clear();
        const std::string text =
            R"({"name": "Big", "components": [{"type": "ParticleEmitter", "maxParticles": 50, )" +
            std::string(c.fields) + "}]}";
        Json doc = Json::parse(text);
        GameObject* fx = Templates::InstantiateJson(world(), doc, "Effects/Big.json");
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(logs().Contains("Effects/Big.json", c.logged));
        auto* e = fx->GetComponent<ParticleEmitter>();
        // All limits are checked for every case; a field the case doesn't set has its default,
        // which must be within them too.
        EXPECT_LE(e->rate, 600000.0f);
        EXPECT_LE(e->burst, 10000);
        EXPECT_LT(e->speed.max, 1e38f);
        Step(3);
        EXPECT_LE(e->aliveCount(), 50);
        // Removed so that it doesn't run along in the steps of the next cases.
        world().Destroy(fx);
    }
    // Set in code, a rate beyond any number of particles still only fills the array.
    auto* e = world().CreateObject("Code")->AddComponent<ParticleEmitter>();
    e->SetCapacity(20);
    // This fits a float, but the number of particles it asks for in one step is far beyond an int.
    // The count has to be limited before it is used as one.
    e->rate = 1e30f;
    Step(2);
    EXPECT_EQ(e->aliveCount(), 20);
}

}  // namespace
}  // namespace bx::test
