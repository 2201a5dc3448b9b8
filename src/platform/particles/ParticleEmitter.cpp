#include "platform/particles/ParticleEmitter.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/pool/Pools.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
constexpr int kDefaultCapacity = 64;
constexpr int kMaxCapacity = 10000;  // a typo in content must not eat the memory
// Particles per second that fill the largest emitter every frame: more can never be emitted.
constexpr float kMaxRate = kMaxCapacity * 60.0f;

// A range field: a number (min = max) or [min, max].
void ReadRange(FieldReader& fields, std::string_view key, FloatRange& out) {
    if (!fields.Has(key)) return;
    float single = 0;
    const Json* raw = fields.Raw(key);
    if (raw && raw->is_number()) {
        if (fields.Read(key, single)) out = {single, single};
        return;
    }
    std::vector<float> v;
    if (!fields.Read(key, v)) return;
    if (v.size() != 2) {
        fields.Error(key, "needs a number or [min, max]");
        return;
    }
    out = {std::min(v[0], v[1]), std::max(v[0], v[1])};
}
}  // namespace

void ParticleEmitter::SetCapacity(int maxParticles) {
    particles_.assign(static_cast<size_t>(std::clamp(maxParticles, 1, kMaxCapacity)), Particle{});
    alive_ = 0;
}

void ParticleEmitter::Awake() {
    if (particles_.empty()) SetCapacity(kDefaultCapacity);
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
    alive_ = 0;
    emitting_ = true;
    burstPending_ = true;
    finished_ = false;
    elapsed_ = 0;
    emitCarry_ = 0;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

int ParticleEmitter::Emit(int count) {
    if (particles_.empty()) SetCapacity(kDefaultCapacity);  // before Awake: a lone call in a test
    Random& random = world().random();
    const GameObject& o = gameObject();
    float rotation = o.rotation();
    Vec3 scale = o.lossyScale();
    bool mirrored = scale.x < 0;
    Vec2 origin = space == ParticleSpace::World ? o.TransformPoint(Vec3(offset)).xy() : offset;
    int made = 0;
    for (; made < count && alive_ < static_cast<int>(particles_.size()); ++made) {
        Particle& p = particles_[static_cast<size_t>(alive_++)];
        float a = random.Range(angle.min, angle.max);
        if (space == ParticleSpace::World) {
            // Directions follow the object's facing and turn, like the rest of the figure.
            if (mirrored) a = 180 - a;
            a += rotation;
        }
        float s = random.Range(speed.min, speed.max);
        p.velocity = Rotate({s, 0}, a);
        p.position = origin;
        if (emitRadius > 0) p.position += random.InsideUnitCircle() * emitRadius;
        p.age = 0;
        p.lifetime = std::max(1e-3f, random.Range(lifetime.min, lifetime.max));
        p.size = random.Range(startSize.min, startSize.max);
        p.spin = random.Range(spin.min, spin.max);
        p.angle = random.Range(0.0f, 360.0f);
    }
    return made;
}

void ParticleEmitter::Advance(float dt) {
    // A paused world (no time this frame) holds everything, a burst still to come included: it
    // would draw from the world's random numbers in the middle of a pause.
    if (finished_ || !(dt > 0)) return;

    // Motion and deaths: the dead are swapped out, so the first alive_ stay packed.
    float damp = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[static_cast<size_t>(--alive_)];
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }

    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            Emit(burst);
        }
        float emitTime = dt;
        if (!looping) emitTime = std::max(0.0f, std::min(dt, duration - elapsed_));
        emitCarry_ += rate * emitTime;
        // Never more than the whole array at once (a rate set in code may be anything).
        const bool fits = emitCarry_ < static_cast<float>(capacity());
        const int due = fits ? static_cast<int>(emitCarry_) : capacity();
        emitCarry_ = fits ? emitCarry_ - static_cast<float>(due) : 0;
        Emit(due);
        elapsed_ += dt;
        // A one-shot without a rate is a pure burst: done emitting at once.
        if (!looping && (rate <= 0 || elapsed_ >= duration)) emitting_ = false;
    }

    if (!looping && !emitting_ && alive_ == 0) Finish();
}

namespace {
// True when no emitter in the subtree still has work (looping ones always do).
bool SubtreeDone(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get()); e && !e->finished()) return false;
    }
    for (const GameObject* child : object.children()) {
        if (child->activeSelf() && !SubtreeDone(*child)) return false;
    }
    return true;
}
}  // namespace

void ParticleEmitter::Finish() {
    finished_ = true;
    // A pooled effect (this object or an ancestor came from a pool) goes back once every emitter
    // in it is done; an effect that was not pooled just switches its own object off.
    GameObject* o = &gameObject();
    PoolMember* member = nullptr;
    for (GameObject* p = o; p && !member; p = p->parent()) {
        member = p->GetComponent<PoolMember>();
        if (member) o = p;
    }
    if (!member) {
        gameObject().SetActive(false);
    } else if (!member->inPool && SubtreeDone(*o)) {
        world().pools().Return(o);
    }
}

void ParticleEmitter::Update() {
    Advance(world().time().deltaTime);
}

void ParticleEmitter::Draw(DrawList& list) {
    if (alive_ == 0) return;
    DrawState state;
    state.space = DrawSpace::World;
    state.layer = sortingLayer;
    state.order = orderInLayer;
    state.blend = blend;
    const GameObject& o = gameObject();
    bool local = space == ParticleSpace::Local;
    float scale = local ? std::fabs(o.lossyScale().x) : 1.0f;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        Color c = Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (c.a <= 0) continue;
        float size = p.size * Lerp(1.0f, endSizeFactor, t) * scale;
        Vec2 at = local ? o.TransformPoint(Vec3(p.position)).xy() : p.position;
        switch (shape) {
            case ParticleShape::Circle:
                list.AddCircle(state, at, size * 0.5f, c, 12);
                break;
            case ParticleShape::Glow:
                list.AddGlow(state, at, size * 0.5f, c, 16);
                break;
            case ParticleShape::Square:
                list.AddRect(state, at, {size, size}, p.angle, c);
                break;
            case ParticleShape::Streak: {
                Vec2 v = p.velocity;
                if (local)
                    v = (o.TransformPoint(Vec3(p.position + v)) - o.TransformPoint(Vec3(p.position))).xy();
                list.AddLine(state, at - v * stretch, at, size, c);
                break;
            }
        }
    }
}

void ParticleEmitter::ReadFields(FieldReader& fields) {
    int capacity = particles_.empty() ? kDefaultCapacity : static_cast<int>(particles_.size());
    if (fields.Read("maxParticles", capacity) && (capacity < 1 || capacity > kMaxCapacity)) {
        fields.Error("maxParticles", "must be 1.." + std::to_string(kMaxCapacity) + "; clamped");
    }
    SetCapacity(capacity);
    fields.Read("burst", burst);
    fields.Read("rate", rate);
    fields.Read("duration", duration);
    fields.Read("looping", looping);
    fields.Read("playOnEnable", playOnEnable);
    ReadRange(fields, "lifetime", lifetime);
    ReadRange(fields, "speed", speed);
    ReadRange(fields, "angle", angle);
    if (fields.Has("size")) {
        const Json* raw = fields.Raw("size");
        std::vector<float> v;
        float single = 0;
        if (raw && raw->is_number()) {
            if (fields.Read("size", single)) {
                startSize = {single, single};
                endSizeFactor = 1;
            }
        } else if (fields.Read("size", v) && v.size() == 2) {
            startSize = {v[0], v[0]};
            endSizeFactor = v[0] > 0 ? v[1] / v[0] : 0;
        } else {
            fields.Error("size", "needs a number or [start, end]");
        }
    }
    ReadRange(fields, "startSize", startSize);
    fields.Read("endSizeFactor", endSizeFactor);
    ReadRange(fields, "spin", spin);
    fields.Read("emitRadius", emitRadius);
    fields.Read("offset", offset);
    fields.Read("gravity", gravity);
    fields.Read("drag", drag);
    fields.Read("startColor", startColor);
    fields.Read("endColor", endColor);
    fields.Read("tint", tint);
    fields.ReadEnum("blend", blend, {{"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}});
    fields.ReadEnum("space", space, {{"world", ParticleSpace::World}, {"local", ParticleSpace::Local}});
    fields.ReadEnum("shape", shape,
                    {{"circle", ParticleShape::Circle},
                     {"glow", ParticleShape::Glow},
                     {"square", ParticleShape::Square},
                     {"streak", ParticleShape::Streak}});
    fields.Read("stretch", stretch);
    fields.Read("sortingLayer", sortingLayer);
    fields.Read("orderInLayer", orderInLayer);
    // Authored counts are bounded here, so the frame's arithmetic on them cannot overflow.
    if (burst < 0 || burst > kMaxCapacity) {
        fields.Error("burst", "must be 0.." + std::to_string(kMaxCapacity) + "; clamped");
        burst = std::clamp(burst, 0, kMaxCapacity);
    }
    if (rate < 0 || rate > kMaxRate) {
        fields.Error("rate", fmt::format("must be 0..{} particles per second; clamped", kMaxRate));
        rate = std::clamp(rate, 0.0f, kMaxRate);
    }
}

void RegisterParticleComponents(ComponentRegistry& registry) {
    registry.Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace bx
