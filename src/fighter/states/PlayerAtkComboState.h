#pragma once
// One step of the four-step melee combo (one object per step). The step lunges at the opponent,
// its animation's "Hit" event switches the attack box on, and after changeTime ATK chains the
// next step; the last step hands over to guard, charge or a ki blast instead. A step that landed
// gives 5 KI when it ends, while KI is below the maximum.
#include "fighter/data/StateData.h"
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerAtkComboState : public PlayerState {
public:
    static constexpr float kLandedKi = 5;  // KI points a landed step adds when it ends

    PlayerAtkComboState(FighterControl* parent, int comboIndex);

    const int _comboIndex;                    // 0 to 3, fixed at construction
    float _runStateTime = 0;                  // seconds since entry
    const AtkStateData* stateData = nullptr;  // the current level's record for this step
    float _atkSpeed = 0;                      // lunge speed now, world units per second
    bool _isHitOP = false;                    // this visit's strike landed
    bool _isHitBlock = false;                 // this visit's strike was guarded
    bx::Vec2 _atkDirection{};                 // lunge direction, unit
    int final = 0;                            // step 3's drawn variant, 0 to 5 (world's random)

    void LoadData() override;
    void EnterState() override;
    // An AtkReloadParam from hitOpponent: the strike landed or was guarded.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

    // The animation step 3 plays for a drawn variant: 0-1, 2-3, 4 and 5 pick the four finishers.
    static AnimationIndex::eAnimationIndex FinisherFor(int variant);

private:
    static const AtkStateData kMissingStep;  // a step without a record ends at once
};
