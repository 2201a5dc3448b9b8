#pragma once
// Asked of the stage's record (the component on the object tagged "MAP") by the fighters'
// movement. The match's stage record implements it, so movement never includes the match.
#include "fighter/movement/StageBounds.h"

class IStageBounds {
public:
    virtual ~IStageBounds() = default;
    virtual StageBounds stageBounds() const = 0;
};
