#include "ui/MenuIcon.h"

#include "platform/core/GameObject.h"

void MenuIcon::Start() {
    // The game draws to a fixed 1280x720 logical screen, whatever the window's shape.
    constexpr float kAspect = 1280.0f / 720.0f;
    bx::Vec3 p = gameObject().localPosition();
    p.x = kAspect * kUnitsPerAspect;
    gameObject().SetLocalPosition(p);
}
