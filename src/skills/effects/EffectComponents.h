#pragma once
// Small components on effect templates that make pooled effects follow, move, fade and return
// themselves to their pool. None of them allocates after the instance is made.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fadeable.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/pool/Pools.h"

namespace bx {
class AudioSource;
class ComponentRegistry;
class GameObject;
class Glow;
class ParticleEmitter;
class ShapeRenderer;
}  // namespace bx

// The pooled object an effect belongs to: the nearest ancestor (or itself) made by a pool; null
// when the effect was not pooled.
bx::GameObject* PooledRootOf(bx::GameObject& object);

// Remembers an effect's authored colours and scale, so tinting and scaling a reused instance
// start from the template each time instead of compounding.
//   { "type": "EffectLook", "untinted": ["Core"] }
class EffectLook : public bx::Component {
public:
    std::vector<std::string> untinted;  // names of children kept in their own colours (white cores)

    // Multiplies the authored colours of every emitter, glow and shape in the subtree.
    void SetTint(bx::Color tint);
    bx::Color tint() const { return tint_; }
    bx::Vec3 authoredScale() const { return scale_; }

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    struct Entry {
        bx::ParticleEmitter* emitter = nullptr;
        bx::Glow* glow = nullptr;
        bx::ShapeRenderer* shape = nullptr;
        bx::Color authored;
    };
    void Capture(bx::GameObject& object);

    std::vector<Entry> entries_;
    bx::Vec3 scale_{1, 1, 1};
    bx::Color tint_ = bx::Color::White();
};

// Keeps an aura on its fighter: every frame, after the fighter moved, takes the rotation of
// mTarget and the position of mPosTarget.
class RotateFollow : public bx::Component, public bx::Poolable {
public:
    void SetTarget(bx::GameObject* target, bx::GameObject* posTarget);
    bx::GameObject* mTarget() const;
    bx::GameObject* mPosTarget() const;

    void OnReturnToPool() override { SetTarget(nullptr, nullptr); }

protected:
    void LateUpdate() override;

private:
    bx::ObjectHandle target_;
    bx::ObjectHandle posTarget_;
};

// Returns its pooled effect lifeTime seconds (game time) after it was taken.
//   { "type": "AutoDestroyFX", "lifeTime": 1 }
class AutoDestroyFX : public bx::Component, public bx::Poolable {
public:
    float lifeTime = 1;  // seconds

    void OnTakeFromPool() override;
    void OnReturnToPool() override { armed_ = false; }
    float remaining() const { return remaining_; }

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;

private:
    float remaining_ = 0;  // seconds until the return
    bool armed_ = false;
};

// Plays its sound when taken from the pool, unless the match is muted (EffectPool::muted), and
// returns its pooled effect after the longer of lifeTime and the clip (game time).
//   { "type": "AutoPlayAudio", "lifeTime": 1 }   (with an AudioSource on the same object)
class AutoPlayAudio : public bx::Component, public bx::Poolable {
public:
    bx::AudioSource* source = nullptr;  // the AudioSource on this object, found when it wakes
    float lifeTime = 1;                 // seconds

    void OnTakeFromPool() override;
    void OnReturnToPool() override;
    float remaining() const { return remaining_; }

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool MatchMuted();

    float clipSeconds_ = 0;
    float remaining_ = 0;  // seconds until the return
    bool armed_ = false;
    bx::ObjectHandle poolObject_;  // the EffectPool's object, found on the first take
};

// Drifts its object: moveDirection x speed per second.
//   { "type": "AutoMoveFX", "moveDirection": [0, 1], "speed": 0.5 }
class AutoMoveFX : public bx::Component {
public:
    bx::Vec3 moveDirection;  // world axes, not normalised
    float speed = 0;         // world units per second

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;
};

// Grows and fades its object once each time it is activated (burst rings, flashes): from
// fromScale to toScale times the authored scale and from fromAlpha to toAlpha of every glow and
// shape on the object, over duration seconds after delay, eased out.
//   { "type": "ScaleFadeFX", "duration": 0.4, "fromScale": 0.2, "toScale": 2.5, "toAlpha": 0 }
class ScaleFadeFX : public bx::Component {
public:
    float delay = 0;        // seconds before it starts (it stays at the start look meanwhile)
    float duration = 0.4f;  // seconds
    float fromScale = 1, toScale = 1;
    float fromAlpha = 1, toAlpha = 0;

    bool done() const { return elapsed_ >= delay + duration; }
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);

    struct Faded {
        bx::Fadeable* target = nullptr;
        float authored = 1;
    };
    std::vector<Faded> faded_;  // the object's glows and shapes, with their authored alpha
    bx::Vec3 authored_{1, 1, 1};
    float elapsed_ = 0;
};

// Registers EffectLook, RotateFollow, AutoDestroyFX, AutoPlayAudio, AutoMoveFX and ScaleFadeFX,
// with FighterEffectSpam and EffectPool.
void RegisterEffectComponents(bx::ComponentRegistry& registry);
