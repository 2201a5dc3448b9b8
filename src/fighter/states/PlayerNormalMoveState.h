#pragma once
// The normal skill: a ki blast thrown from alternating hands. Entering costs the record's KI; the
// muzzle flash and the blast appear at their authored moments into the state.
#include <string>

#include "fighter/data/StateData.h"
#include "fighter/states/PlayerState.h"

class PlayerNormalMoveState : public PlayerState {
public:
    // Effect instances made ahead and kept at most for the muzzle flash.
    static constexpr int kMuzzlePreload = 3, kMuzzleLimit = 10;
    // The same for the blast itself.
    static constexpr int kProjectilePreload = 5, kProjectileLimit = 10;

    explicit PlayerNormalMoveState(FighterControl* parent);

    bool isLeftHand = false;                    // the next blast's hand; alternates, kept across visits
    float _runStateTime = 0;                    // seconds since entry
    const NormalMoveData* stateData = nullptr;  // the current level's record; null until LoadData
    bool isSpawnParticle = false;               // the muzzle flash of this visit is out
    bool isSpawnProjectile = false;             // the blast of this visit is out

    void LoadData() override;
    // Enough KI for the blast's cost.
    bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

protected:
    // The moment the blast leaves the hand, at the given world position along direction (unit,
    // toward the opponent): an instance of the record's template from the effect spawner, its
    // right axis along direction, started with this fighter as its owner (the NORMAL_MOVE hit).
    virtual void SpawnProjectile(const Projectile& projectile, bx::Vec3 position, bx::Vec3 direction);

private:
    void SpawnMuzzleFX(const ParticleEffect& effect);

    std::string warnedTemplate_;  // the last template logged for lacking a skill (logged once)
};
