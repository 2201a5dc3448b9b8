#pragma once
// Asked of the stage's record (the component on the object tagged "MAP") by the fighters'
// movement and by the ki shots. The match's stage record implements it, so neither includes the
// match.
#include "skills/stage/StageBounds.h"

class IStageBounds {
public:
    virtual ~IStageBounds() = default;
    virtual StageBounds stageBounds() const = 0;
};
