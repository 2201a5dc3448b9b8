#pragma once
// The counter: a guarded lunge. A counterable hit that reaches the fighter now is not taken but
// struck back (the fighter's COUNTER record, dealt by the hit path); the state then plays the
// strike-back and releases the record's counter shots and effects at their authored moments.
// Entered from the KI charge with BLOCK.
#include <string>
#include <vector>

#include "fighter/data/StateData.h"
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class PlayerCounterState : public PlayerState {
public:
    // Instances made ahead and kept at most for each counter shot and counter effect.
    static constexpr int kSpawnPreload = 1, kSpawnLimit = 5;

    explicit PlayerCounterState(FighterControl* parent);

    float _runStateTime = 0;                      // seconds since entry, or since the strike-back
    float _counterSpeed = 0;                      // lunge speed now, world units per second
    bx::Vec2 _counterDirection{};                 // lunge direction, unit
    bool counterActive = false;                   // struck back: the shots and effects follow
    const CounterStateData* stateData = nullptr;  // the current level's record; null until LoadData
    int spawnProjectileIndex = 0;                 // next entry of stateData->projectile to release
    int spawnFXIndex = 0;                         // next entry of stateData->particleFx to show

    // Takes the record and registers every shot and effect template with the effect spawner.
    void LoadData() override;
    void EnterState() override;
    // Null from the hit path: the fighter was struck while countering and struck back. Other
    // events (the lunge's own strike meeting a guard reports one) change nothing.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    // Without a strike-back: block (BLOCK held) or idle after endTime; after one: idle after
    // counterTime.
    void CheckNextState() override;
    void ExitState() override;

private:
    // Releases, in list order, the entries whose time has come; an entry waits for the ones
    // before it, so each one comes out once even when the list is not in time order.
    template <class TEntry>
    void SpawnDue(const std::vector<TEntry>& entries, int& next, bool isProjectile);
    void Spawn(const std::string& templatePath, bx::Vec3 offset, bool isProjectile);

    std::vector<std::string> reportedNoSkill_;  // shot templates already logged as lacking BaseSkill
    static const CounterStateData kNoRecord;    // a fighter without levels: the counter ends at once
};
