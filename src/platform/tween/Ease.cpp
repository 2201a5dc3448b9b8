// The ease curves come from tweeny's Penner functions, run on [0, 1] so they give a fraction.
#include <tweeny/easing.h>

#include <cstring>

#include "platform/tween/Tweens.h"

namespace bx {
namespace {

// Pairs an ease with the text that selects it. The name points at a string literal, so nothing
// here owns or frees memory.
struct EaseName {
    Ease ease;
    const char* name;
};

// ParseEase() scans this table, so the order of entries doesn't matter. An ease added to the enum
// needs an entry here and a case in Evaluate(): without the entry its name is reported as unknown.
constexpr EaseName kEaseNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

// A template because each tweeny curve is an object of its own type, with no common base to pass
// around.
template <class Curve>
float Run(const Curve& curve, float t) {
    // The bounds must stay floats: tweeny deduces its value type from them and rounds integer
    // results, which would leave only whole steps.
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

// Negative and NaN input both give 0, because the first test is negated. A yoyo's backward loop
// passes 1 - progress, which replays the same curve in reverse: a quarter into it, InQuad gets
// 0.75 and returns 0.5625.
float Evaluate(Ease ease, float t) {
    // The ends are pinned: the exponential curves miss them by 2^-10, and the circular ones are
    // undefined past them.
    if (!(t > 0)) return 0;
    // An exact 1 matters to Apply(), which compares the fraction with 0 and 1 to write the stored
    // end values without interpolating.
    if (t >= 1) return 1;
    using E = tweeny::easing;
    // There is no default label, so a compiler that checks enum switches can warn about an ease
    // without a case.
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        // The back curves leave [0, 1]: InBack at 0.5 gives about -0.088, a value before the
        // start.
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        // A bounce touches its end early: OutBounce first reaches 1 near t = 0.364, then drops to
        // 0.75 near 0.545. A fraction of 1 therefore doesn't mean the tween is over.
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
    }
    return t;  // a value outside the enum (a corrupt cast) runs linear
}

// The match is exact and case-sensitive. On failure out keeps its old value, so a caller can
// preset a default.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (const EaseName& entry : kEaseNames) {
        if (std::strcmp(entry.name, name) == 0) {
            out = entry.ease;
            return true;
        }
    }
    return false;
}

}  // namespace bx
