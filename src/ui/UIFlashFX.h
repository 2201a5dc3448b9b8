#pragma once
// The shine over a menu button: now and then a light streak (the child image "UIFlashFX") fades
// in and slides across the button while the button swells slightly. A button without that child
// has no shine.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace bx {
class Image;
}

class UIFlashFX : public bx::Component {
public:
    static constexpr const char* kChildName = "UIFlashFX";
    float Duration = 0.6f;  // seconds of one streak
    float Interval = 2.5f;  // seconds between streaks
    bx::Image* mFlashFX = nullptr;
    bx::Vec2 mFXInitPos;  // the streak's anchored position in the template

    int shines() const { return shines_; }  // streaks started (tests)

    // Fields: duration, interval (seconds).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bx::Routine Shine();
    void Flash();
    int shines_ = 0;
    bx::RoutineId routine_{};
};
