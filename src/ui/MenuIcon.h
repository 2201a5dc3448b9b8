#pragma once
// An icon of the menus placed from the screen's shape: x = aspect ratio × 125, so it keeps its
// distance from the edge on wide and narrow windows alike.
#include "platform/core/Component.h"

class MenuIcon : public bx::Component {
public:
    static constexpr float kUnitsPerAspect = 125;

protected:
    void Start() override;
};
