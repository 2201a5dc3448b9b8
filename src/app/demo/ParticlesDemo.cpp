#include "app/demo/ParticlesDemo.h"

#include <cmath>
#include <string>

#include "app/demo/DemoLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/pool/Pools.h"
#include "platform/render/Camera.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/text/Text.h"

namespace bx {
namespace {

constexpr const char* kPool = "DemoEffects";
constexpr float kCameraSize = 2.4f;
constexpr float kStations[4] = {-3.2f, -1.07f, 1.07f, 3.2f};

// A dark stage: gradient sky, a floor, and a dim pool of light under each station.
class ParticleStage : public Drawable {
public:
    void Draw(DrawList& list) override {
        DrawState state;
        state.layer = sortingLayer;
        state.order = orderInLayer;
        list.AddGradientRect(state, {-12, 0}, {12, 8}, {0.035f, 0.04f, 0.08f, 1}, {0.07f, 0.075f, 0.16f, 1});
        list.AddGradientRect(state, {-12, -6}, {12, 0}, {0.02f, 0.022f, 0.04f, 1}, {0.09f, 0.1f, 0.15f, 1});
        DrawState light = state;
        light.blend = BlendMode::Additive;
        light.order = orderInLayer + 1;
        for (float x : kStations) list.AddGlow(light, {x, 0.9f}, 1.5f, {0.2f, 0.24f, 0.45f, 0.28f}, 32);
        light.blend = BlendMode::Alpha;
        light.order = orderInLayer + 2;
        list.AddLine(light, {-12, 0}, {12, 0}, 0.02f, {0.42f, 0.47f, 0.7f, 0.5f});
    }
};

// Takes a one-shot effect from the pool every `interval` seconds; the effect returns itself.
class EffectSpawner : public Component {
public:
    std::string effect;
    Vec2 at;
    Vec2 jitter;  // world units of random offset
    float interval = 1;
    float timer = 0;  // seconds until the next one

protected:
    void Update() override {
        timer -= world().time().deltaTime;
        if (timer > 0) return;
        timer += interval;
        Random& r = world().random();
        Vec2 p{at.x + r.Range(-jitter.x, jitter.x), at.y + r.Range(-jitter.y, jitter.y)};
        world().pools().Take(kPool, effect, nullptr, Vec3(p));
    }
};

// The live figures: particles alive and effects out of the pool, refreshed twice a second.
class ParticleStats : public Component {
public:
    Text* label = nullptr;

protected:
    void Update() override {
        timer_ -= world().time().deltaTime;
        if (timer_ > 0 || !label) return;
        timer_ = 0.5f;
        int particles = 0, emitters = 0;
        for (Component* c : world().components()) {
            auto* e = dynamic_cast<ParticleEmitter*>(c);
            if (!e || e->destroyed() || !e->isActiveAndEnabled()) continue;
            particles += e->aliveCount();
            ++emitters;
        }
        label->SetText(std::to_string(particles) + " particles from " + std::to_string(emitters) +
                       " emitters · one-shot effects return to pool '" + kPool + "'");
    }

private:
    float timer_ = 0;
};

void AddSpawner(World& world, const char* effect, Vec2 at, Vec2 jitter, float interval, float firstDelay) {
    GameObject* o = world.CreateObject(std::string("Spawner ") + effect);
    auto* s = o->AddComponent<EffectSpawner>();
    s->effect = effect;
    s->at = at;
    s->jitter = jitter;
    s->interval = interval;
    s->timer = firstDelay;
}

// Canvas x of a world x under the demo camera (centred at 0).
float CanvasX(float worldX) {
    return kCanvasWidth / 2 + worldX * (kCanvasHeight / (2 * kCameraSize));
}

}  // namespace

void BuildParticlesDemo(World& world) {
    // Templates below name ParticleEmitter and SkeletonAnimator; registering twice is harmless.
    RegisterParticleComponents(ComponentRegistry::Shared());
    RegisterSkeletonComponents(ComponentRegistry::Shared());

    GameObject* cam = world.CreateObject("MainCamera");
    cam->SetPosition({0, 1.25f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->background = {0.03f, 0.035f, 0.07f, 1};
    world.CreateObject("Stage")->AddComponent<ParticleStage>()->sortingLayer = -100;

    // Ki aura: a looping emitter in the figure's space, so it follows the fighter.
    GameObject* fighter = world.CreateObject("Fighter");
    fighter->SetPosition({kStations[0], 0, 0});
    auto* body = fighter->AddComponent<SkeletonAnimator>();
    body->SetSkeletonData("Skeletons/DemoStick");
    body->SetSkin("azure");
    body->sortingLayer = 10;
    body->Play("idle", true);
    if (GameObject* aura = Templates::Instantiate(world, "Effects/Demo/Aura", fighter)) {
        aura->SetLocalPosition({0, 0.45f, 0});
    }

    // One-shot effects from a pool, preloaded so the loop takes without making anything.
    const char* effects[] = {"Effects/Demo/Dust", "Effects/Demo/Sparks", "Effects/Demo/HitFlash"};
    for (const char* e : effects) world.pools().Preload(kPool, e, 3);
    AddSpawner(world, "Effects/Demo/Dust", {kStations[1], 0.06f}, {0.25f, 0}, 0.45f, 0.1f);
    AddSpawner(world, "Effects/Demo/Sparks", {kStations[2], 1.2f}, {0.2f, 0.25f}, 0.55f, 0.3f);
    AddSpawner(world, "Effects/Demo/HitFlash", {kStations[3], 1.2f}, {0.15f, 0.2f}, 0.7f, 0.2f);

    AddOutlinedDemoLabel(world, "Title", "Particles", {48, 34}, 34, {0.95f, 0.97f, 1, 1}, {0, 0}, true);
    Text* stats = AddOutlinedDemoLabel(world, "Stats", "", {48, 80}, 19, {0.62f, 0.68f, 0.82f, 1}, {0, 0});
    world.CreateObject("Stats")->AddComponent<ParticleStats>()->label = stats;
    const char* names[4] = {"Ki aura (looping, local)", "Dust (one-shot)", "Guard sparks (one-shot)",
                            "Hit flash (one-shot)"};
    for (int i = 0; i < 4; ++i) {
        AddOutlinedDemoLabel(world, names[i], names[i], {CanvasX(kStations[i]), 622}, 20,
                             {0.82f, 0.86f, 0.96f, 1}, {0.5f, 0});
    }
}

}  // namespace bx
