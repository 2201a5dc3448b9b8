#pragma once
// What a ki blast and a counter shot share: a small ball that flies along its right axis, looks a
// step ahead with a ray on targetMask each frame, strikes the first fighter body it reaches, and
// goes back to its owner's effect pool when it strikes something, when its lifeTime runs out or
// when it leaves the stage. Its impact flash appears once, when it goes back, and only if it
// struck. The kinds decide what meeting another ki shot means (MeetKiBlast) and which hit record
// they carry.
#include "platform/core/Handle.h"
#include "platform/physics/Physics2D.h"
#include "skills/projectiles/BaseSkill.h"
#include "skills/stage/StageBounds.h"

namespace bx {
class BoxCollider;
}

class KiShot : public BaseSkill {
public:
    // How far outside the stage a shot may fly before it is taken back, world units: enough for
    // the ball to leave the screen, not so much that it flies on for seconds unseen.
    static constexpr float kStageMargin = 50;

    // ---- Fields: moveSpeed and lifeTime authored on the template, the rest set at launch ----------
    float moveSpeed = 500;              // world units per second along the right axis
    float lifeTime = 5;                 // seconds from leaving the pool to going back without a strike
    bx::GameObject* _mTrans = nullptr;  // the shot's own object
    bool isCollider = false;            // it struck something: the impact shows when it goes back
    const HitData* hitData = nullptr;   // the owner's record it strikes with; null deals no damage

    void StartSkill(ISkillOwner* skillOwner) override;
    // Another projectile destroyed this one: back to the pool at once (with its impact if it had
    // struck).
    void GetDestroy() override { ReturnToPool(); }
    void OnSpawned() override;
    void OnDespawned() override;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    enum class Meeting {
        PassThrough,  // fly on as if it were not there
        End,          // the shot ends here (struck)
    };
    // The ray reached another object tagged "KI_BLAST"; other is its skill, null when it has none.
    virtual Meeting MeetKiBlast(BaseSkill* other) = 0;
    // The ray reached a fighter's body: strike it through its OnGetHit at the shot's position.
    virtual void StrikeFighter(ISkillOwner& victim);
    // The record this kind strikes with, read from the owner at launch.
    virtual HitDataIndexName HitRecord() const = 0;
    // The name used in log lines.
    virtual const char* KindName() const = 0;

    void Awake() override;
    void Update() override;

    // Back to the owner's effect pool now; nothing when it is already back.
    void ReturnToPool();
    // The impact flash (hitData's hitFx) at the shot's position.
    void ShowImpact();

    // Impact flashes made ahead in the pool for each shot kind's record.
    static constexpr int kImpactPreload = 2, kImpactLimit = 10;
    // Ki shots a ray may fly through in one frame before it gives up looking further.
    static constexpr int kMaxPassThrough = 4;

private:
    // What the ray found at hit: true when the shot ends there, false when it flies through.
    bool Reach(const bx::RaycastHit& hit);
    // Distance along dir from origin to where the ray leaves collider.
    static float ExitDistance(const bx::BoxCollider& collider, bx::Vec2 origin, bx::Vec2 dir);
    bool OutsideStage() const;
    void FindStage();

    bx::BoxCollider* collider_ = nullptr;  // the shot's own box: what others' rays and casts find
    float remaining_ = 0;                  // seconds of life left
    bool flying_ = false;                  // started and not yet back
    bool returned_ = true;                 // in the pool (or never taken out)
    StageBounds stage_;                    // unbounded when the scene has no stage
    bx::ObjectHandle stageObject_;         // the stage found at the last launch
    bool warned_ = false;                  // a missing hit record was logged for this instance
};
