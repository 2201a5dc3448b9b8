#pragma once
// Keeps the profile's daily reset current while the menus are open: a game left open across
// midnight resets when the day changes (checked once a minute, and by the menus when they open),
// not only at the first main menu of a run.
#include "platform/core/Component.h"

class DailyResetWatch : public bx::Component {
public:
    static constexpr float kCheckSeconds = 60.0f;

    // The profile's daily reset, when a profile is loaded (the day is compared inside).
    static void Check();

protected:
    void Update() override;

private:
    float elapsed_ = 0;
};
