#pragma once
// What every ki attack shares: ki blasts, counter shots, beams and orbs. A fighter's state takes
// the projectile from its effect pool, places it, points its right axis along the attack and calls
// StartSkill(owner); from then on the projectile flies on its own, finds its targets with casts on
// targetMask (its own layer, for meeting other projectiles, and the owner's opMask, the other
// fighter's body), strikes through the victim's OnGetHit and reports to the owner's state.
//
// Skills sit below the fighters: a projectile reads its owner's hit records and strikes the
// victim's OnGetHit through ISkillOwner, which the fighter base implements.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/pool/Pools.h"
#include "skills/hit/HitData.h"

class ISkillOwner;

class BaseSkill : public bx::Component, public bx::Poolable {
public:
    // Tags that tell projectiles apart when they meet.
    static constexpr const char* kKiBlastTag = "KI_BLAST";  // ki blasts and counter shots
    static constexpr const char* kKiBeamTag = "KI_BEAM";    // beams and orbs

    // ---- Fields -----------------------------------------------------------------------------------
    bool IsSuperSkill = false;     // authored on the template: an ultimate's projectile
    bool IsS3Skill = false;        // set by the S3 ultimate state for its volley
    uint32_t targetMask = 0;       // own layer bit | owner's opMask; set by StartSkill
    ISkillOwner* owner = nullptr;  // the fighter that launched it; set by StartSkill

    ISkillOwner* GetOwner() const { return owner; }

    // ---- Operations, in the order every skill has them ---------------------------------------------
    // Remembers the owner and sets targetMask; the kinds extend it.
    virtual void StartSkill(ISkillOwner* skillOwner);
    // The ultimate state swaps the hit record of a ki blast it launched, with multi the share of
    // the record's damage one blast deals (a barrage shares one hit among its shots); others
    // ignore it.
    virtual void SetHitData(HitDataIndexName /*hit*/, float /*multi*/) {}
    // The owner pushes its beam in a contest (speed accumulates).
    virtual void OwnerPushSpeed(float /*speed*/) {}
    // The enemy beam pushes back this frame.
    virtual void OppenentPushSpeed(float /*speed*/) {}
    // Whether the opponent's body lies ahead (beams and orbs lock only then).
    virtual bool CanHitOppenent() { return false; }
    // Another projectile destroyed this one.
    virtual void GetDestroy() {}
    // The move that launched it is over (a charged beam fired as its move was cut short): no
    // state takes its reports any more, so it puts itself away when it ends.
    virtual void FlyOnAlone() {}

    // Pool callbacks: out of the pool (OnSpawned) and back into it (OnDespawned).
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    void OnTakeFromPool() override { OnSpawned(); }
    void OnReturnToPool() override { OnDespawned(); }

    void ReadFields(bx::FieldReader& fields) override;
};
