/*
 * Gives effect instances their behaviour: tint, follow, drift, scaling with fade, and a timed
 * return to the pool. Awake records the template's colours, scale or clip length on the instance,
 * and later calls compute from those records, so reuse does not build on the last use. The two
 * timers are armed by OnTakeFromPool, count down in Update on the world's delta time, and hand
 * back the object that PooledRootOf finds.
 */
#include "skills/effects/EffectComponents.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Drawables.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "skills/effects/EffectPool.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
bx::Color Multiply(bx::Color a, bx::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// Climbs from the object itself through its parents and stops at the first PoolMember, so a
// component on a child still returns the whole instance.
bx::GameObject* PooledRootOf(bx::GameObject& object) {
    for (bx::GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<bx::PoolMember>()) return o;
    }
    return nullptr;
}

// ---- EffectLook ---------------------------------------------------------------------------------

void EffectLook::ReadFields(bx::FieldReader& fields) {
    fields.Read("untinted", untinted);
}

void EffectLook::Awake() {
    scale_ = gameObject().localScale();
    entries_.clear();
    Capture(gameObject());
}

// Walks the subtree depth first. A name listed in untinted ends the walk there, so that child's
// descendants keep their colours too; the component's own object is exempt from the check.
// Components added after Awake are not in entries_ and stay untinted.
void EffectLook::Capture(bx::GameObject& object) {
    if (&object != &gameObject() &&
        std::find(untinted.begin(), untinted.end(), object.name()) != untinted.end())
        return;
    for (const auto& c : object.components()) {
        Entry e;
        if (auto* emitter = dynamic_cast<bx::ParticleEmitter*>(c.get())) {
            e.emitter = emitter;
            e.authored = emitter->tint;
        } else if (auto* glow = dynamic_cast<bx::Glow*>(c.get())) {
            e.glow = glow;
            e.authored = glow->color;
        } else if (auto* shape = dynamic_cast<bx::ShapeRenderer*>(c.get())) {
            e.shape = shape;
            e.authored = shape->color;
        } else {
            continue;
        }
        entries_.push_back(e);
    }
    for (bx::GameObject* child : object.children()) Capture(*child);
}

void EffectLook::SetTint(bx::Color tint) {
    tint_ = tint;
    for (Entry& e : entries_) {
        // Works from the recorded colour, not the current one: authored (1, 0.5, 0) under tint
        // (0.5, 0.5, 1) gives (0.5, 0.25, 0), and a later white tint restores (1, 0.5, 0).
        const bx::Color c = Multiply(e.authored, tint);
        if (e.emitter) e.emitter->tint = c;
        if (e.glow) e.glow->color = c;
        if (e.shape) e.shape->color = c;
    }
}

// ---- RotateFollow -------------------------------------------------------------------------------

void RotateFollow::SetTarget(bx::GameObject* target, bx::GameObject* posTarget) {
    target_ = target ? target->handle() : bx::ObjectHandle{};
    posTarget_ = posTarget ? posTarget->handle() : bx::ObjectHandle{};
}

bx::GameObject* RotateFollow::mTarget() const {
    return world().Resolve(target_);
}
bx::GameObject* RotateFollow::mPosTarget() const {
    return world().Resolve(posTarget_);
}

// Late, so the aura sits where the fighter ended up this frame rather than a frame behind.
void RotateFollow::LateUpdate() {
    bx::GameObject* target = mTarget();
    // The rotation target gates everything: without it the position is not followed either.
    // Without a position target, only the rotation is copied.
    if (!target) return;
    gameObject().SetLocalRotation(target->localRotation());
    if (bx::GameObject* pos = mPosTarget()) gameObject().SetPosition(pos->position());
}

// ---- AutoDestroyFX ------------------------------------------------------------------------------

void AutoDestroyFX::ReadFields(bx::FieldReader& fields) {
    fields.Read("lifeTime", lifeTime);
}

void AutoDestroyFX::OnTakeFromPool() {
    remaining_ = lifeTime;
    armed_ = true;
}

void AutoDestroyFX::Update() {
    if (!armed_) return;
    remaining_ -= world().time().deltaTime;
    if (remaining_ > 0) return;
    // Disarmed before the return, so the timer fires once per take. With lifeTime 1 and steps of
    // 0.25 s, that is the fourth update.
    armed_ = false;
    if (bx::GameObject* root = PooledRootOf(gameObject())) {
        auto* member = root->GetComponent<bx::PoolMember>();
        // Another component, such as AutoPlayAudio, may already have returned the same root; a
        // second return is skipped. An effect without a pooled root simply stays.
        if (!member->inPool) world().pools().Return(root);
    }
}

// ---- AutoPlayAudio ------------------------------------------------------------------------------

void AutoPlayAudio::ReadFields(bx::FieldReader& fields) {
    fields.Read("lifeTime", lifeTime);
}

void AutoPlayAudio::Awake() {
    if (!source) source = GetComponent<bx::AudioSource>();
    // Measured once: the clip is decoded and cached when the instance is made, not when it plays.
    if (source && !source->clip().empty()) {
        bx::Audio& audio = bx::Audio::Shared();
        clipSeconds_ = static_cast<float>(audio.Clip(audio.LoadClip(source->clip())).seconds());
    }
}

// Looks up the object named after the pool, so pool "InGameEffect" leads to "InGameEffectPool",
// the naming EffectPool::Get uses. The handle is kept for later takes, and the lookup runs again
// if it stops resolving. When any link is absent, the match counts as not muted.
bool AutoPlayAudio::MatchMuted() {
    bx::GameObject* object = world().Resolve(poolObject_);
    if (!object) {
        bx::GameObject* root = PooledRootOf(gameObject());
        auto* member = root ? root->GetComponent<bx::PoolMember>() : nullptr;
        if (!member) return false;
        object = world().Find(member->pool + "Pool");
        if (!object) return false;
        poolObject_ = object->handle();
    }
    auto* pool = object->GetComponent<EffectPool>();
    return pool && pool->muted;
}

void AutoPlayAudio::OnTakeFromPool() {
    if (source && !MatchMuted()) source->Play();
    // A clip of 1.8 s with lifeTime 1 keeps the effect out for 1.8 s, so the sound is not cut
    // short. The timer is set even when muted or without a source, otherwise the effect would
    // never go back through this component.
    remaining_ = std::max(lifeTime, clipSeconds_);
    armed_ = true;
}

void AutoPlayAudio::OnReturnToPool() {
    armed_ = false;
    if (source) source->Stop();
}

void AutoPlayAudio::Update() {
    if (!armed_) return;
    remaining_ -= world().time().deltaTime;
    if (remaining_ > 0) return;
    armed_ = false;
    if (bx::GameObject* root = PooledRootOf(gameObject())) {
        if (!root->GetComponent<bx::PoolMember>()->inPool) world().pools().Return(root);
    }
}

// ---- AutoMoveFX ---------------------------------------------------------------------------------

void AutoMoveFX::ReadFields(bx::FieldReader& fields) {
    fields.Read("moveDirection", moveDirection);
    fields.Read("speed", speed);
}

void AutoMoveFX::Update() {
    // The direction's length counts as well: (0, 2) at speed 0.5 moves 1 unit per second.
    gameObject().Translate(moveDirection * (speed * world().time().deltaTime));
}

// ---- ScaleFadeFX --------------------------------------------------------------------------------

void ScaleFadeFX::ReadFields(bx::FieldReader& fields) {
    fields.Read("delay", delay);
    fields.Read("duration", duration);
    fields.Read("fromScale", fromScale);
    fields.Read("toScale", toScale);
    fields.Read("fromAlpha", fromAlpha);
    fields.Read("toAlpha", toAlpha);
    // Update divides by duration, so zero or a negative value must not get through.
    if (duration <= 0) {
        fields.Error("duration", "should be above 0 seconds; 0.4 used");
        duration = 0.4f;
    }
}

// Has to record the alphas before the first Apply, which overwrites them. Only this object's own
// components are collected, not those of its children.
void ScaleFadeFX::Awake() {
    authored_ = gameObject().localScale();
    faded_.clear();
    for (const auto& c : gameObject().components()) {
        if (c.get() == this) continue;
        if (auto* f = dynamic_cast<bx::Fadeable*>(c.get())) faded_.push_back({f, f->GetAlpha()});
    }
}

void ScaleFadeFX::OnEnable() {
    elapsed_ = 0;
    // Shows the start look at once; a reused instance would otherwise keep the end look of its
    // last run until the next Update.
    Apply(0);
}

void ScaleFadeFX::Update() {
    // Checked before time is added, so the step that crosses the end still runs and lands on t = 1
    // exactly.
    if (done()) return;
    elapsed_ += world().time().deltaTime;
    // Negative during the delay and clamped to 0, which holds the start look. With no delay,
    // duration 0.4 and 0.1 s elapsed, t is 0.25 and eases to 0.4375; a scale from 0.2 to 2.5 is
    // then about 1.21.
    const float t = bx::Clamp01((elapsed_ - delay) / duration);
    Apply(1 - (1 - t) * (1 - t));  // eased out: fast at first, settling at the end
}

void ScaleFadeFX::Apply(float t) {
    const float s = bx::Lerp(fromScale, toScale, t);
    // Depth keeps its authored scale; only width and height grow.
    gameObject().SetLocalScale({authored_.x * s, authored_.y * s, authored_.z});
    const float a = bx::Lerp(fromAlpha, toAlpha, t);
    for (Faded& f : faded_) f.target->SetAlpha(f.authored * a);
}

void RegisterEffectComponents(bx::ComponentRegistry& registry) {
    registry.Register<EffectLook>("EffectLook");
    registry.Register<RotateFollow>("RotateFollow");
    registry.Register<AutoDestroyFX>("AutoDestroyFX");
    registry.Register<AutoPlayAudio>("AutoPlayAudio");
    registry.Register<AutoMoveFX>("AutoMoveFX");
    registry.Register<ScaleFadeFX>("ScaleFadeFX");
    registry.Register<EffectPool>("EffectPool");
    registry.Register<FighterEffectSpam>("FighterEffectSpam");
}
