#pragma once
// A fighter as its projectiles see it: the one that launched them (BaseSkill::owner) and the one
// they strike (HitboxArea::parent). Skills sit below the fighters, so they reach a fighter only
// through this; BaseCharacter implements it.
#include <cstdint>

#include "platform/core/Math.h"
#include "skills/hit/HitData.h"

class FighterEffectSpam;
class ReloadStateParam;
namespace bx {
class GameObject;
}

class ISkillOwner {
public:
    virtual ~ISkillOwner() = default;

    // The first record of the current power level with that index; null when there is none.
    virtual const HitData* GetHitData(HitDataIndexName index) const = 0;
    // Physics layer bits of the opponent's body.
    virtual uint32_t GetOpMask() const = 0;
    // The effect spawner projectiles return to and take impact flashes from; null until linked.
    virtual FighterEffectSpam* GetEffectSpam() const = 0;
    // The fighter's own object (its name in log lines).
    virtual const bx::GameObject& GetOwnerObject() const = 0;
    // Delivers a projectile's report to the running state; the parameter may be null.
    virtual void ReloadCurrentState(ReloadStateParam* reloadData) = 0;
    // Counts one contact of an S3 ring projectile in S3UltimateHitCounter; the count before it.
    virtual int32_t CountS3UltimateHit() = 0;
    // Whether the running state is the ultimate move (the only state beam reports are for).
    virtual bool IsInUltimateMove() const = 0;
    // This fighter is struck at position (a dead fighter ignores it).
    virtual void OnGetHit(const HitData& hit, bx::Vec3 position) = 0;
};
