#include "platform/tween/Tweens.h"

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fadeable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bx {
namespace {

// Room for every tween a busy screen runs at once, so a fight never grows the slots.
constexpr size_t kReservedTweens = 256;
// Frame times add up in float; a tween this close to its end is at its end.
constexpr float kEndTolerance = 1e-5f;

enum class Kind : uint8_t { Move, LocalMove, Scale, Rotate, Fade, Value };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Move:
            return "Move";
        case Kind::LocalMove:
            return "LocalMove";
        case Kind::Scale:
            return "Scale";
        case Kind::Rotate:
            return "Rotate";
        case Kind::Fade:
            return "Fade";
        case Kind::Value:
            return "Value";
    }
    return "?";
}

struct Tween {
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool hasTarget = false;
    bool hasFrom = false;    // From() or Value(): the start is not read from the target
    bool started = false;    // delay over and start value captured
    World* world = nullptr;  // the target's world, to resolve its handle
    ObjectHandle target;
    Vec3 from{};
    Vec3 to{};
    float duration = 0;  // seconds per loop
    float delay = 0;     // seconds left before the start
    float elapsed = 0;   // seconds into the current loop
    int loops = 1;       // -1: forever
    int loopsDone = 0;
    uint64_t sequence = 0;  // creation order; an update pass skips tweens made during it
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

struct Slot {
    Tween tween;
    uint32_t generation = 1;
    bool alive = false;
};

}  // namespace

struct Tweens::Impl {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t active = 0;
    uint64_t nextSequence = 1;

    Impl() {
        slots.reserve(kReservedTweens);
        freeSlots.reserve(kReservedTweens);
    }

    Tween* Find(TweenId id) {
        if (id.IsNull() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot.tween : nullptr;
    }

    TweenId Create(Kind kind, GameObject* target, Vec3 to, float duration) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.alive = true;
        slot.tween = Tween{};
        Tween& t = slot.tween;
        t.kind = kind;
        t.to = to;
        t.duration = duration > 0 ? duration : 0;  // negative or NaN: done on the first update
        t.sequence = nextSequence++;
        if (target) {
            t.hasTarget = true;
            t.world = &target->world();
            t.target = target->handle();
        }
        ++active;
        return {index, slot.generation};
    }

    void Free(TweenId id) {
        Slot& slot = slots[id.index];
        slot.alive = false;
        // Drops the callbacks now so what they capture is released with the tween.
        slot.tween = Tween{};
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots.push_back(id.index);
        --active;
    }

    // The live target, or null when it is gone (or has no target at all).
    static GameObject* Resolve(const Tween& t) {
        if (!t.hasTarget) return nullptr;
        GameObject* object = t.world->Resolve(t.target);
        return object && !object->destroyed() ? object : nullptr;
    }

    static Fadeable* FirstFadeable(GameObject& object) {
        for (auto& c : object.components()) {
            if (auto* f = dynamic_cast<Fadeable*>(c.get())) return f;
        }
        return nullptr;
    }

    static Vec3 Read(const Tween& t, GameObject& object) {
        switch (t.kind) {
            case Kind::Move:
                return object.position();
            case Kind::LocalMove:
                return object.localPosition();
            case Kind::Scale:
                return object.localScale();
            case Kind::Rotate:
                return {object.localRotation(), 0, 0};
            case Kind::Fade: {
                Fadeable* f = FirstFadeable(object);
                return {f ? f->GetAlpha() : t.to.x, 0, 0};
            }
            case Kind::Value:
                break;
        }
        return t.from;
    }

    void Capture(Tween& t, GameObject* object) {
        t.started = true;
        if (!t.hasFrom && object) t.from = Read(t, *object);
    }

    // Writes the value at eased fraction f. Value setters are user code: false when the tween
    // was killed from inside.
    bool Apply(TweenId id, GameObject* object, float f) {
        Tween& t = *Find(id);
        // The ends are written as given: from + (to - from) can round off the target.
        const Vec3 v = f == 1 ? t.to : (f == 0 ? t.from : Lerp(t.from, t.to, f));
        switch (t.kind) {
            case Kind::Move:
                object->SetPosition(v);
                return true;
            case Kind::LocalMove:
                object->SetLocalPosition(v);
                return true;
            case Kind::Scale:
                object->SetLocalScale(v);
                return true;
            case Kind::Rotate:
                object->SetLocalRotation(v.x);
                return true;
            case Kind::Fade: {
                // By index: an alpha setter may add components.
                const auto& components = object->components();
                for (size_t i = 0; i < components.size(); ++i) {
                    if (auto* fade = dynamic_cast<Fadeable*>(components[i].get())) fade->SetAlpha(v.x);
                }
                return true;
            }
            case Kind::Value:
                return Call(id, &Tween::setter, v.x);
        }
        return true;
    }

    // Calls a callback moved out of its slot: it may start tweens (growing the slots under it)
    // or kill its own tween. It goes back only if its tween lives on. False when the tween died.
    template <class Fn, class... Args>
    bool Call(TweenId id, Fn Tween::*member, Args... args) {
        Tween* t = Find(id);
        if (!(t->*member)) return true;
        Fn fn = std::move(t->*member);
        fn(args...);
        t = Find(id);
        if (!t) return false;
        t->*member = std::move(fn);
        return true;
    }

    // Where loop number `loop` (from 0) ends: a yoyo's odd loops run back to the start.
    static float LoopEndFraction(const Tween& t, int loop) {
        return t.loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
    }
    // Where the last loop ends; a tween that loops forever ends at its target.
    static float FinalFraction(const Tween& t) {
        return t.loops > 0 ? LoopEndFraction(t, t.loops - 1) : 1.0f;
    }

    float Fraction(const Tween& t) const {
        float linear = t.duration > 0 ? Clamp01(t.elapsed / t.duration) : 1.0f;
        bool backwards = t.loopType == LoopType::Yoyo && t.loopsDone % 2 == 1;
        return Evaluate(t.ease, backwards ? 1.0f - linear : linear);
    }

    // Ends the tween at its final value and calls OnComplete once. The slot is free before the
    // callback runs, so the callback may start tweens in it.
    void Complete(TweenId id, GameObject* object, bool applyEnd) {
        Tween& t = *Find(id);
        if (!t.started) Capture(t, object);
        if (applyEnd && !Apply(id, object, FinalFraction(t))) return;
        std::function<void()> done = std::move(Find(id)->onComplete);
        Free(id);
        if (done) done();
    }

    void Kill(TweenId id, bool complete) {
        Tween* t = Find(id);
        if (!t) return;
        if (!complete) {
            Free(id);
            return;
        }
        GameObject* object = Resolve(*t);
        if (t->hasTarget && !object) {
            Free(id);  // the target is gone: nothing to finish, nobody to tell
            return;
        }
        Complete(id, object, true);
    }

    void Step(TweenId id, float dt) {
        Tween* t = Find(id);
        GameObject* object = Resolve(*t);
        if (t->hasTarget && !object) {
            Free(id);  // stops silently with its target
            return;
        }
        if (!t->started) {
            t->delay -= dt;
            if (t->delay > 0) return;
            dt = -t->delay;  // the part of the frame after the delay runs the tween
            t->delay = 0;
            Capture(*t, object);
        } else if (!(dt > 0)) {
            return;  // held (time scale 0): nothing changes, so no OnUpdate either
        }
        t->elapsed += dt;
        if (t->duration > 0) {
            // Whole loops that fit in this frame (a long frame or a short tween).
            while (t->elapsed + kEndTolerance >= t->duration) {
                if (t->loops >= 0 && t->loopsDone + 1 >= t->loops) break;
                t->elapsed = t->elapsed > t->duration ? t->elapsed - t->duration : 0;
                ++t->loopsDone;
            }
        } else if (t->loops < 0 || t->loopsDone + 1 < t->loops) {
            // A zero-length loop passes once per frame, showing where it ends.
            const int loop = t->loopsDone++;
            if (Apply(id, object, LoopEndFraction(*t, loop))) Call(id, &Tween::onUpdate);
            return;
        }
        bool last = t->loops >= 0 && t->loopsDone + 1 >= t->loops;
        if (last && t->elapsed + kEndTolerance >= t->duration) {
            if (!Apply(id, object, FinalFraction(*t)) || !Call(id, &Tween::onUpdate)) return;
            Complete(id, object, false);  // the end value is already written
            return;
        }
        if (!Apply(id, object, Fraction(*t))) return;
        Call(id, &Tween::onUpdate);
    }

    void Update(const Time& time) {
        // Tweens started by callbacks during this pass wait for the next one.
        const uint64_t endSequence = nextSequence;
        // By index, re-reading the size: callbacks may add slots.
        for (uint32_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            if (!slot.alive || slot.tween.sequence >= endSequence) continue;
            float dt = slot.tween.unscaled ? time.unscaledDeltaTime : time.deltaTime;
            Step({i, slot.generation}, dt);
        }
    }
};

TweenRef& TweenRef::SetDelay(float seconds) {
    if (Tween* t = tweens_->impl_->Find(id_); t && !t->started) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (Tween* t = tweens_->impl_->Find(id_)) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (Tween* t = tweens_->impl_->Find(id_)) {
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);  // 0 plays once, like 1
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (Tween* t = tweens_->impl_->Find(id_)) t->unscaled = unscaled;
    return *this;
}

TweenRef& TweenRef::From(Vec3 start) {
    if (Tween* t = tweens_->impl_->Find(id_); t && !t->started) {
        t->from = start;
        t->hasFrom = true;
    }
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
    if (Tween* t = tweens_->impl_->Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> callback) {
    if (Tween* t = tweens_->impl_->Find(id_)) t->onUpdate = std::move(callback);
    return *this;
}

Tweens::Tweens() : impl_(std::make_unique<Impl>()) {}
Tweens::~Tweens() = default;

namespace {

TweenRef Start(Tweens* tweens, Tweens::Impl& impl, Kind kind, GameObject* target, Vec3 to, float duration) {
    if (!target) {
        static auto& log = log::Get("engine");
        log.error("tweens: {} tween started without a target object; ignored", KindName(kind));
        return {tweens, {}};
    }
    return {tweens, impl.Create(kind, target, to, duration)};
}

}  // namespace

TweenRef Tweens::Move(GameObject* target, Vec3 to, float duration) {
    return Start(this, *impl_, Kind::Move, target, to, duration);
}

TweenRef Tweens::LocalMove(GameObject* target, Vec3 to, float duration) {
    return Start(this, *impl_, Kind::LocalMove, target, to, duration);
}

TweenRef Tweens::Scale(GameObject* target, Vec3 to, float duration) {
    return Start(this, *impl_, Kind::Scale, target, to, duration);
}

TweenRef Tweens::Rotate(GameObject* target, float toDegrees, float duration) {
    return Start(this, *impl_, Kind::Rotate, target, {toDegrees, 0, 0}, duration);
}

TweenRef Tweens::Fade(GameObject* target, float toAlpha, float duration) {
    return Start(this, *impl_, Kind::Fade, target, {toAlpha, 0, 0}, duration);
}

TweenRef Tweens::Value(float from, float to, float duration, std::function<void(float)> setter,
                       GameObject* target) {
    TweenId id = impl_->Create(Kind::Value, target, {to, 0, 0}, duration);
    Tween& t = *impl_->Find(id);
    t.from = {from, 0, 0};
    t.hasFrom = true;
    t.setter = std::move(setter);
    return {this, id};
}

void Tweens::Kill(TweenId id, bool complete) {
    impl_->Kill(id, complete);
}

void Tweens::KillAll(GameObject* target, bool complete) {
    if (!target) return;
    const ObjectHandle handle = target->handle();
    World* world = &target->world();
    // Tweens that completing ones start on the same target live on.
    const uint64_t endSequence = impl_->nextSequence;
    for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
        const Slot& slot = impl_->slots[i];
        if (!slot.alive || slot.tween.sequence >= endSequence || !slot.tween.hasTarget) continue;
        if (slot.tween.target == handle && slot.tween.world == world)
            impl_->Kill({i, slot.generation}, complete);
    }
}

void Tweens::KillAll() {
    for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
        if (impl_->slots[i].alive) impl_->Free({i, impl_->slots[i].generation});
    }
}

bool Tweens::IsActive(TweenId id) const {
    return impl_->Find(id) != nullptr;
}

size_t Tweens::ActiveCount() const {
    return impl_->active;
}

void Tweens::Update(const Time& time) {
    impl_->Update(time);
}

}  // namespace bx
