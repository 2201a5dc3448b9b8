/*
 * Fills a world with moving, colliding, pooled and tweened objects, then reports what the engine
 * did with them. The constructor builds everything once; from then on the components run by
 * themselves as the world steps, and Stats reads the counters at any moment. Random values come
 * from the world's own generator, so the order of the draws is part of the result: adding,
 * removing or reordering one changes the run and its checksum. The probing component and the demo
 * share one State, which the demo owns.
 */
#include "app/demo/CoreDemo.h"

#include <fmt/format.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/pool/Pools.h"
#include "platform/tween/Tweens.h"

namespace bx {

namespace {
// The box is centred on the origin: x from -12 to 12, y from -7 to 7. Movers start inside it and
// casts begin inside it.
constexpr float kHalfWidth = 12.0f;
constexpr float kHalfHeight = 7.0f;
constexpr const char* kSparkPool = "DemoSparks";
constexpr const char* kSpark = "Demo/Spark";
}  // namespace

struct CoreDemo::State {
    CoreDemoSettings settings;
    // Not owned: the world holds the objects. Stats reads their positions, so they must still
    // exist when it is called.
    std::vector<GameObject*> movers;
    // Raised by the Prober and read by Stats. It is a running total, not a count per frame.
    uint64_t castHits = 0;
    std::vector<BoxCollider*> overlap;
};

namespace {

// Drifts and bounces off the walls of the box.
class Drifter : public Component {
public:
    Vec2 velocity{};

protected:
    // Moves in scaled time along x and y. z is carried through unchanged.
    void Update() override {
        Vec3 p = gameObject().position();
        float dt = world().time().deltaTime;
        p.x += velocity.x * dt;
        p.y += velocity.y * dt;
        if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity.x = -velocity.x;
        if (p.y < -kHalfHeight || p.y > kHalfHeight) velocity.y = -velocity.y;
        gameObject().SetPosition(p);
    }
};

// Casts rays and boxes across the box every frame and counts what they hit.
class Prober : public Component {
public:
    // Borrowed from CoreDemo, which deletes it, so the demo has to outlive the last Update of this
    // component.
    CoreDemo::State* state = nullptr;

protected:
    void Update() override {
        Physics2D& physics = world().physics();
        Random& random = world().random();
        int casts = state->settings.castsPerFrame;
        for (int i = 0; i < casts; ++i) {
            // Braces evaluate their values from left to right, so x is always drawn before y,
            // whichever compiler is used.
            Vec2 origin{random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight)};
            Vec2 dir = Rotate({1, 0}, random.Range(0.0f, 360.0f));
            // Even casts are rays 8 units long, odd ones boxes that travel 4 units, so 50 casts
            // give 25 of each. Only the chosen branch runs: a box calls Range once more than a
            // ray, for its angle.
            RaycastHit hit =
                (i % 2 == 0) ? physics.Raycast(origin, dir, 8.0f)
                             : physics.BoxCast(origin, {0.5f, 0.5f}, random.Range(0.0f, 90.0f), dir, 4.0f);
            if (hit) ++state->castHits;
        }
    }
};

// Blinks a mover on and off at random intervals and now and then throws a pooled spark.
class Blinker : public Component {
public:
    GameObject* target = nullptr;
    bool sparks = true;

protected:
    void Start() override { StartRoutine(Blink()); }

    Routine Blink() {
        Random& random = world().random();
        // Runs without end, but every pass waits at least once, so it cannot hold up the frame.
        for (;;) {
            co_await WaitForSeconds{random.Range(0.05f, 0.4f)};
            if (sparks) {
                // With no movers in the scene there is no target, and the sparks appear at the
                // origin.
                Vec3 at = target ? target->position() : Vec3{};
                GameObject* spark = world().pools().Take(kSparkPool, kSpark, nullptr, at);
                co_await WaitForSeconds{0.1f};
                // The spark goes back before the loop comes round, so a blinker holds at most one
                // at a time. That is why the constructor preloads one per routine.
                world().pools().Return(spark);
            } else {
                co_await NextFrame{};
            }
        }
    }
};

}  // namespace

// One counter per line. The checksum is padded to 16 hex digits so that two runs can be compared
// as text.
std::string CoreDemoStats::Summary() const {
    return fmt::format(
        "frames: {}\nobjects: {}\nupdates: {}\nroutines resumed: {}\npool hits: {}\npool misses: {}\n"
        "cast hits: {}\ntweens running: {}\nchecksum: {:016x}\n",
        frames, objects, updates, routinesResumed, poolHits, poolMisses, castHits, tweensRunning, checksum);
}

CoreDemo::CoreDemo(World& world, CoreDemoSettings settings)
    : world_(world), state_(new State{settings, {}, 0, {}}) {
    Random& random = world.random();
    // Preload asks for objects by this key, so the factory is registered first.
    world.pools().RegisterFactory(kSpark, [](World& w) { return w.CreateObject("Spark"); });
    world.pools().Preload(kSparkPool, kSpark, settings.routines);

    GameObject* root = world.CreateObject("DemoRoot");
    for (int i = 0; i < settings.movers; ++i) {
        GameObject* mover = world.CreateObject(fmt::format("Mover{}", i), root);
        mover->SetPosition(
            {random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight), 0});
        auto* drifter = mover->AddComponent<Drifter>();
        // One draw per statement: a call's arguments have no fixed order (gcc and clang differ),
        // and the demo must be the same run whichever compiler built it.
        const float heading = random.Range(0.0f, 360.0f);
        const float speed = random.Range(1.0f, 4.0f);
        drifter->velocity = Rotate({speed, 0}, heading);
        // The first movers in order get the boxes, and a count above the number of movers gives
        // one to each. Box sizes use up random draws, so changing this setting also changes every
        // later mover.
        if (i < settings.colliders) {
            auto* box = mover->AddComponent<BoxCollider>();
            box->SetSize({random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f)});
        }
        state_->movers.push_back(mover);
    }
    for (int i = 0; i < settings.routines; ++i) {
        GameObject* o = world.CreateObject(fmt::format("Blinker{}", i), root);
        auto* blinker = o->AddComponent<Blinker>();
        // Blinkers share movers when there are more of them than movers. The empty test also
        // prevents a modulo by zero.
        blinker->target = state_->movers.empty() ? nullptr : state_->movers[i % state_->movers.size()];
        blinker->sparks = settings.spawnSparks;
    }
    for (int i = 0; i < settings.tweens && !state_->movers.empty(); ++i) {
        // Steps of 7 spread the tweens over the movers: with 200 movers, tween 28 takes mover 196
        // and tween 29 takes 203 % 200 = 3. The loop condition keeps an empty list from reaching
        // the modulo.
        GameObject* target = state_->movers[(i * 7) % state_->movers.size()];
        world.tweens()
            .Scale(target, {1.5f, 1.5f, 1}, random.Range(0.3f, 1.2f))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    GameObject* prober = world.CreateObject("Prober", root);
    prober->AddComponent<Prober>()->state = state_;
}

// Frees only the shared State. The objects, routines and tweens stay in the world.
CoreDemo::~CoreDemo() {
    delete state_;
}

// Only reads, so calling it does not alter the run. The counters belong to the world and include
// whatever else runs in it.
CoreDemoStats CoreDemo::Stats() const {
    CoreDemoStats stats;
    stats.frames = world_.time().frameCount;
    stats.objects = world_.ObjectCount();
    stats.updates = world_.updatesRun();
    stats.routinesResumed = world_.routines().ResumedCount();
    stats.poolHits = world_.pools().hits();
    stats.poolMisses = world_.pools().misses();
    stats.castHits = state_->castHits;
    stats.tweensRunning = world_.tweens().ActiveCount();
    uint64_t hash = 1469598103934665603ull;
    for (GameObject* mover : state_->movers) {
        Vec3 p = mover->position();
        for (float f : {p.x, p.y}) {
            // Positions are cut to thousandths, so 1.2345 counts as 1234 and smaller differences
            // stay hidden. The step through uint32_t keeps a negative value from filling the upper
            // half of the hash: -1.5 becomes 4294965796.
            int32_t fixed = static_cast<int32_t>(f * 1000.0f);
            hash = (hash ^ static_cast<uint32_t>(fixed)) * 1099511628211ull;
        }
    }
    stats.checksum = hash;
    return stats;
}

}  // namespace bx
