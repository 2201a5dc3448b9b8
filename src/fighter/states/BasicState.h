#pragma once
// One state of a fighter's state machine. Each fighter creates one object per state when it is
// set up and reuses it for the whole match. Per frame the fighter calls ExcuseState, then
// CheckNextState; events arrive through ReloadState. The base does nothing and may always be
// entered.
#include "fighter/StateID.h"

class BaseCharacter;
class ReloadStateParam;

class BasicState {
public:
    virtual ~BasicState() = default;
    BasicState(const BasicState&) = delete;
    BasicState& operator=(const BasicState&) = delete;

    StateID ID() const { return _stateID; }

    // Copies this state's record from the fighter's current power level (set-up and power-ups).
    virtual void LoadData() {}
    // Once per frame after ExcuseState: switches to another state through the fighter if needed.
    virtual void CheckNextState() {}
    // An event for the running state; reloadData may be null.
    virtual void ReloadState(ReloadStateParam* /*reloadData*/) {}
    // The state's per-frame work.
    virtual void ExcuseState() {}
    virtual void EnterState() {}
    virtual void ExitState() {}
    // Whether the state may be entered now; callers ask before switching where it matters.
    virtual bool CanEnterState() { return true; }

protected:
    BasicState(BaseCharacter* parent, StateID id) : _stateID(id), _parent(parent) {}

    StateID _stateID;
    BaseCharacter* _parent;  // the owning fighter; the concrete states narrow it to their class
};
