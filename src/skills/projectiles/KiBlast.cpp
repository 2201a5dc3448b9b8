/*
 * Adds three things to the flight that KiShot runs: growth by a tween, a hit record with reduced
 * damage, and the rules for meeting other blasts. StartSkill puts a reused blast back to its plain
 * state, including the hit record, so SetHitData and any raising of IsS3Skill must come after it.
 * The base's ray then leads to MeetKiBlast or StrikeFighter, according to what it found.
 */
#include "skills/projectiles/KiBlast.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "skills/hit/ISkillOwner.h"

namespace {
// An S3 volley deals damage with this many of its blasts; the rest vanish on contact.
constexpr int32_t kS3DamagingHits = 2;
}  // namespace

void KiBlast::ReadFields(bx::FieldReader& fields) {
    KiShot::ReadFields(fields);
    fields.Read("autoScale", autoScale);
    fields.Read("AutoScaleDelayTime", AutoScaleDelayTime);
    if (autoScale < 0) {
        fields.Error("autoScale", "should be 0 (off) or a scale above 0; 0 used");
        autoScale = 0;
    }
    if (AutoScaleDelayTime < 0) {
        fields.Error("AutoScaleDelayTime", "should be 0 seconds or more; 0 used");
        AutoScaleDelayTime = 0;
    }
}

void KiBlast::StartSkill(ISkillOwner* skillOwner) {
    KiShot::StartSkill(skillOwner);
    IsS3Skill = false;
    bx::Tweens& tweens = world().tweens();
    if (tweens.IsActive(growth_)) tweens.Kill(growth_);
    _mTrans->SetLocalScale({1, 1, 1});
    if (autoScale > 0)
        growth_ = tweens.Scale(_mTrans, {autoScale, autoScale, 1}, lifeTime).SetDelay(AutoScaleDelayTime);
}

void KiBlast::SetHitData(HitDataIndexName hit, float multi) {
    hitData = owner ? owner->GetHitData(hit) : nullptr;
    // Negated rather than written as multi >= 1, so that a NaN share also leaves the owner's
    // record as it is.
    if (!hitData || !(multi < 1.0f)) return;
    sharedHit_ = *hitData;
    // The cast drops the fraction: a dame of 50 at 0.25 gives 12, while 3 at 0.25 gives 0, which
    // the next line raises to 1.
    const auto share = static_cast<int32_t>(static_cast<float>(hitData->dame) * std::max(multi, 0.0f));
    sharedHit_.dame = hitData->dame > 0 ? std::max(share, 1) : hitData->dame;
    hitData = &sharedHit_;
}

void KiBlast::OnDespawned() {
    KiShot::OnDespawned();
    bx::Tweens& tweens = world().tweens();
    if (tweens.IsActive(growth_)) tweens.Kill(growth_);
    growth_ = {};
}

KiShot::Meeting KiBlast::MeetKiBlast(BaseSkill* other) {
    if (!other || other->GetOwner() == owner) return Meeting::PassThrough;
    // A normal blast and a super blast do not stop each other, whichever of the two looks first.
    if (other->IsSuperSkill != IsSuperSkill) return Meeting::PassThrough;
    other->GetDestroy();
    return Meeting::End;
}

void KiBlast::StrikeFighter(ISkillOwner& victim) {
    if (IsS3Skill && owner) {
        // Skips only the damage: Reach has already set isCollider, so the blast still ends here
        // with its impact.
        if (owner->CountS3UltimateHit() >= kS3DamagingHits) return;
    }
    KiShot::StrikeFighter(victim);
}
