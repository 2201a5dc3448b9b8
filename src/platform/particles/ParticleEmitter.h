#pragma once
// A particle emitter on an object: auras, dust, sparks and hit flashes are made of these,
// described in templates. Particles live in a fixed array of maxParticles (sized when the
// fields are read or SetCapacity is called), so emitting and drawing never allocate; when the
// array is full new particles are not made. Random draws come from the world's generator, so a
// fixed seed gives the same particles every run.
//
// A one-shot emitter emits its burst and, for `duration` seconds, its rate; once every particle
// has died it returns its object to the pool it came from (when the effect has several emitters,
// the last one to finish returns the pooled root), or deactivates its object when it was not
// pooled. Taking it from the pool again (or re-activating it) starts it afresh.
//
//   { "type": "ParticleEmitter", "maxParticles": 40, "burst": 24, "rate": 0, "looping": false,
//     "lifetime": [0.2, 0.45], "speed": [4, 9], "angle": [0, 360], "gravity": [0, -12],
//     "size": [0.12, 0.02], "startColor": "#FFF2A0", "endColor": "#FF600000",
//     "blend": "additive", "space": "world", "shape": "streak" }
#include <cstdint>
#include <vector>

#include "platform/render/Drawable.h"

namespace bx {

class ComponentRegistry;

enum class ParticleShape : uint8_t {
    Circle,  // a filled disc
    Glow,    // a soft disc fading to its edge
    Square,  // a square turned by the particle's spin
    Streak,  // a line along the velocity (sparks), `stretch` seconds of travel long
};

enum class ParticleSpace : uint8_t {
    World,  // particles stay where they were emitted when the emitter moves
    Local,  // particles move with the emitter's object
};

struct FloatRange {
    float min = 0, max = 0;
};

struct Particle {
    Vec2 position;                // world units, in the emitter's space
    Vec2 velocity;                // world units per second
    float age = 0, lifetime = 1;  // seconds
    float size = 0.1f;            // start size, world units
    float spin = 0, angle = 0;    // degrees per second, degrees
};

class ParticleEmitter : public Drawable {
public:
    // Emission.
    int burst = 0;             // particles emitted at once when the emitter starts
    float rate = 10;           // particles per second while emitting
    float duration = 1;        // seconds of rate emission for a one-shot emitter (none without a rate)
    bool looping = true;       // false: one-shot, then back to the pool
    bool playOnEnable = true;  // starts whenever the object becomes active
    // Each particle.
    FloatRange lifetime{0.5f, 1.0f};  // seconds
    FloatRange speed{1, 2};           // world units per second
    FloatRange angle{0, 360};  // degrees of the start direction (0: +x, 90: up), turned with the object
    FloatRange startSize{0.1f, 0.1f};  // world units; a particle picks one size in the range
    float endSizeFactor = 1;           // size at death = start size x this
    FloatRange spin{0, 0};             // degrees per second (squares)
    float emitRadius = 0;              // world units: particles start inside this disc
    Vec2 offset;                       // world units from the object, before its rotation
    Vec2 gravity;                      // world units per second squared
    float drag = 0;                    // 1/seconds: speed lost per second as a fraction
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Color tint = Color::White();  // multiplies both (an aura in the fighter's colour)
    BlendMode blend = BlendMode::Alpha;
    ParticleSpace space = ParticleSpace::World;
    ParticleShape shape = ParticleShape::Circle;
    float stretch = 0.04f;  // streak length in seconds of velocity

    // Fixed capacity; clears the particles. Not for use while playing (it allocates).
    void SetCapacity(int maxParticles);
    int capacity() const { return static_cast<int>(particles_.size()); }
    int aliveCount() const { return alive_; }
    const Particle* particles() const { return particles_.data(); }  // the first aliveCount() are alive

    // Starts afresh (clears particles, emits the burst on the next update).
    void Play();
    // Stops emitting; particles alive finish their lives (a one-shot emitter then returns).
    void Stop();
    bool emitting() const { return emitting_; }
    // A one-shot emitter that has emitted everything and whose particles have all died.
    bool finished() const { return finished_; }
    // Emits count particles now (up to the free capacity); returns how many were made.
    int Emit(int count);
    // Advances by seconds: emission, motion, deaths, and the return of a finished one-shot.
    void Advance(float seconds);

    void Draw(DrawList& list) override;
    // Fields: maxParticles, burst, rate, duration, looping, playOnEnable, lifetime, speed, angle,
    // size ([start, end] or a number), startSize ([min, max]; overrides size's start), spin,
    // emitRadius, offset, gravity, drag, startColor, endColor, tint, blend (alpha|additive),
    // space (world|local), shape (circle|glow|square|streak), stretch, sortingLayer, orderInLayer.
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Finish();  // a one-shot emitter whose particles are all gone

    std::vector<Particle> particles_;
    int alive_ = 0;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool finished_ = false;
    float elapsed_ = 0;    // seconds since Play
    float emitCarry_ = 0;  // fractional particles owed by the rate
};

// Registers ParticleEmitter for templates.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace bx
