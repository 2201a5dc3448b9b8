#pragma once
// What the two growing beams share (Kavoom, FingerBeam): a start cap anchored at the fighter's
// hands, a middle piece and an end cap that moves out as the beam grows by currentSpeed minus
// the enemy beam's push. Each frame the beam grows (Move) and then looks along its length
// (CheckHit): ki blasts in the way vanish, an enemy beam met head-on locks the two in a pushing
// contest, and the enemy's body takes five small hits and then the final one.
//
// Template: the beam object carries the skill and its BoxCollider on the skill layer; its children
// "startPoint", "midPoint" and "endPoint" are the three sprite pieces, drawn at 4 pixels per unit
// (a piece's width in units is a quarter of its image width).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "skills/hit/HitData.h"
#include "skills/projectiles/BaseSkill.h"

namespace bx {
class BoxCollider;
class GameObject;
class Sprite;
}  // namespace bx
class HitboxArea;

// The pieces every ultimate projectile (beams and the orb) uses to strike and to report.
namespace ki_skill {

inline constexpr int kSmallHits = 5;              // small hits before the final one
inline constexpr double kSmallHitSpacing = 0.15;  // seconds of game time between small hits
inline constexpr float kLookAhead = 2000;         // world units ahead where a beam looks for a body

// Sends SuperSkillReloadParam(isEndSkill, isHitSuperSkill, isLosehitFight) to the owner's state,
// when that state is its ultimate move (the only one these reports are for).
void Tell(ISkillOwner* owner, bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);
// OnGetHit(hit, point) on the hurtbox's fighter and the hit's impact effect from the owner's pool.
void Strike(ISkillOwner* owner, const HitboxArea& hurtbox, const HitData* hit, bx::Vec3 point);
// The collider's hurtbox, when it has one with a fighter.
const HitboxArea* HurtboxOf(const bx::BoxCollider& collider);
// Whether the box holds a fighter's hurtbox that is not a projectile's (nor the skill's own collider).
bool AnyHurtboxIn(bx::World& world, bx::Vec2 center, bx::Vec2 size, float angle, uint32_t mask,
                  const bx::BoxCollider* self, std::vector<bx::BoxCollider*>& scratch);
// How far along axis from origin the collider begins (its nearest corner), at least 0.
float DistanceAlong(const bx::BoxCollider& collider, bx::Vec2 origin, bx::Vec2 axis);

}  // namespace ki_skill

class KiBeam : public BaseSkill {
public:
    // ---- Fields ---------------------------------------------------------------------------------
    bx::GameObject* _mTrans = nullptr;     // the beam object
    float height = 14;                     // beam thickness for the casts, world units
    bx::GameObject* startPoint = nullptr;  // start cap: the anchor; the beam grows along its x axis
    bx::GameObject* midPoint = nullptr;    // middle piece
    bx::GameObject* endPoint = nullptr;    // end cap, at the beam's tip
    float moveSpeed = 1;                   // growth, local units per second (from the template)
    float currentSpeed = 0;                // moveSpeed plus the owner's pushes
    float oppSpeed = 0;                    // the enemy beam's push this frame
    float midSprWidth = 0, startSprWidth = 0, endSprWidth = 0;  // piece widths, local units
    float currentDistance = 0;                                  // beam length, local units
    float moveDirection = 1;                                    // -1 when the object is mirrored
    bx::Sprite* renderer = nullptr;                             // the middle piece's sprite
    bx::BoxCollider* boxCollider2D = nullptr;                   // found on the first start
    const HitData* hitNormal = nullptr;                         // the owner's ULTIMATE_MOVE_1
    const HitData* hitData = nullptr;                           // the owner's ULTIMATE_MOVE_0
    double lastHitTime = 0;                                     // game time of the last small hit, s
    int hitTime = 0;                                            // small hits dealt
    bool isCheckHitKiBeam = false;                              // it has met an enemy beam (locked or not)
    bool canHitOp = false;                                      // locked in a contest
    bool isEndSkill = false;                                    // done: no more growing or checking
    bool isAlone = false;                                       // its move is over (FlyOnAlone)

    // ---- Operations -------------------------------------------------------------------------------
    void StartSkill(ISkillOwner* skillOwner) override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    bool CanHitOppenent() override;
    void FlyOnAlone() override { isAlone = true; }
    // Back to the shortest beam: the two caps, pointing the way the object faces.
    virtual void ResetSkill();

    // Out of the pool: the shortest beam, still until StartSkill (an S1 ultimate shows its beam
    // before launching it). Back in the pool: it forgets its owner.
    void OnSpawned() override;
    void OnDespawned() override;

    // The way the beam grows in the world (startPoint's unmirrored x axis times moveDirection).
    bx::Vec2 GrowDirection() const;
    // The shortest beam: below it the contest is lost.
    float minimumLength() const { return startSprWidth + endSprWidth; }
    // The beam object's world x scale (L), never 0.
    float WorldScale() const;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void Move();
    void CheckHit();

    // The first start: piece widths from their images.
    virtual void MeasurePieces();
    // The collider and the middle piece for the current length.
    virtual void LayOut() = 0;

private:
    void StrikeHurtbox(const HitboxArea& hurtbox, bx::Vec3 point);
    // The beam ended: its move hears of it, or, flying alone, it goes back to its pool itself
    // rather than hanging on screen until its lifetime runs out.
    void Ended(bool isHitSuperSkill, bool isLosehitFight);

    std::string startPath_ = "startPoint", midPath_ = "midPoint", endPath_ = "endPoint";
    std::vector<bx::BoxCollider*> hits_;   // CheckHit's overlaps, reused
    std::vector<bx::BoxCollider*> probe_;  // CanHitOppenent's overlaps, reused
    bool broken_ = false;                  // a piece or the collider is missing: the beam stays put
};
