#pragma once
// The state with no behaviour: current from set-up until the fight starts, so that the first
// switch has an old state to exit.
#include "fighter/states/BasicState.h"

class NullState : public BasicState {
public:
    explicit NullState(BaseCharacter* parent = nullptr) : BasicState(parent, StateID::NullStateID) {}
};
