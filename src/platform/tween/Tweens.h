#pragma once
// Tweens: a value driven from its start to a target over a duration with an ease.
//
//   world.tweens().Move(card, {0, 2, 0}, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete([] {...});
//
// A tween captures its start value when its delay ends. It stops by itself when its target
// object is destroyed. Scaled tweens hold while the time scale is 0; unscaled ones run on.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace bx {

class GameObject;
class Tweens;
struct Time;

// clang-format off: the eases read best in their in/out/in-out triples
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
// clang-format on

// The eased fraction of t in [0, 1]; OutBack and the elastic eases overshoot outside [0, 1].
float Evaluate(Ease ease, float t);
// "OutBack" -> Ease::OutBack; false when unknown (templates name eases).
bool ParseEase(const char* name, Ease& out);

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value again
    Yoyo,     // every other loop runs backwards
};

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

// Chains options onto a tween just created. Holding it past the tween's end is harmless.
class TweenRef {
public:
    TweenRef(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}
    TweenRef& SetDelay(float seconds);
    TweenRef& SetEase(Ease ease);
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenRef& SetUnscaled(bool unscaled = true);
    TweenRef& From(Vec3 start);  // start here instead of the current value
    TweenRef& OnComplete(std::function<void()> callback);
    TweenRef& OnUpdate(std::function<void()> callback);
    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }  // NOLINT: lets a chain end in a TweenId

private:
    Tweens* tweens_;
    TweenId id_;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenRef Move(GameObject* target, Vec3 to, float duration);  // world position
    TweenRef LocalMove(GameObject* target, Vec3 to, float duration);
    TweenRef Scale(GameObject* target, Vec3 to, float duration);           // local scale
    TweenRef Rotate(GameObject* target, float toDegrees, float duration);  // local rotation
    // Alpha of every Fadeable component on the target.
    TweenRef Fade(GameObject* target, float toAlpha, float duration);
    // A float from one value to another through a setter (fill amounts, volumes). With a target,
    // the tween stops when that object is destroyed.
    TweenRef Value(float from, float to, float duration, std::function<void(float)> setter,
                   GameObject* target = nullptr);

    // Ends a tween now; with complete, it jumps to its end value and calls OnComplete.
    void Kill(TweenId id, bool complete = false);
    void KillAll(GameObject* target, bool complete = false);
    void KillAll();
    bool IsActive(TweenId id) const;
    size_t ActiveCount() const;

    // One frame: called by the world after routines.
    void Update(const Time& time);

    struct Impl;

private:
    friend class TweenRef;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bx
