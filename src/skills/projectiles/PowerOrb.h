#pragma once
// The large slow orb: it grows in over ScaleTime, flies along its right axis, slows to a fifth of
// its speed while it grinds through the enemy's body with five small hits, then lands the final
// hit and flies on. Outside the ±2000 area it is destroyed a second later (orbs are not pooled).
#include <vector>

#include "platform/core/Math.h"
#include "skills/hit/HitData.h"
#include "skills/projectiles/BaseSkill.h"

namespace bx {
class BoxCollider;
class GameObject;
}  // namespace bx
class HitboxArea;

class PowerOrb : public BaseSkill {
public:
    static constexpr float kBounds = 2000;  // world units from the origin where an orb ends

    float moveSpeed = 1;     // world units per second (from the template)
    float currentSpeed = 0;  // a fifth of moveSpeed while grinding through a body
    float oppSpeed = 0;
    const HitData* hitNormal = nullptr;  // the owner's ULTIMATE_MOVE_1
    const HitData* hitData = nullptr;    // the owner's ULTIMATE_MOVE_0
    double lastHitTime = 0;              // game time of the last small hit, s
    int hitTime = 0;                     // small hits dealt
    bool isCheckHitKiBeam = false;
    bool canHitOp = false;
    bool isEndSkill = false;  // the final hit landed or the orb left the area: no more checks
    bool isStartMove = false;
    bx::BoxCollider* mCollider = nullptr;
    bx::GameObject* mGraphic = nullptr;  // first child: the drawn orb
    float ScaleTime = 1;                 // seconds of the grow-in

    void StartSkill(ISkillOwner* skillOwner) override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    bool CanHitOppenent() override;
    void ResetSkill() {}

    // Out of the pool it grows in again (pooled instances wake when preloaded); back in the pool
    // it stops and forgets its owner.
    void OnSpawned() override { GrowIn(); }
    void OnDespawned() override;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckHit();
    void StrikeHurtbox(const HitboxArea& hurtbox, bx::Vec3 point);
    bx::Routine DestroyLater();
    void GrowIn();

    bx::Vec3 fullScale_{1, 1, 1};  // the graphic's authored scale

    std::vector<bx::BoxCollider*> hits_;   // reused
    std::vector<bx::BoxCollider*> probe_;  // reused
};
