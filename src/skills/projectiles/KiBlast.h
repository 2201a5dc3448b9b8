#pragma once
// The ki blast: the normal ki shot, and the shots of some ultimate moves (IsSuperSkill on their
// template, S3 volleys). It strikes with the owner's NORMAL_MOVE record unless the ultimate state
// swaps it (SetHitData), and may grow while it flies (autoScale).
//
// Meeting another ki shot: one of the same owner, or one without a skill, is flown through; a
// normal blast and a super blast fly through each other whichever reaches the other first; two
// blasts of different owners that are both normal or both super annihilate (the one whose ray
// found the other shows its impact).
//   { "type": "KiBlast", "moveSpeed": 500, "lifeTime": 5, "autoScale": 0, "AutoScaleDelayTime": 0.5 }
#include "platform/tween/Tweens.h"
#include "skills/projectiles/KiShot.h"

class KiBlast : public KiShot {
public:
    // Room made in the shared record's effect path when the blast is built, so that the first
    // share a pooled blast carries in a fight does not allocate (the hit effects' paths are
    // shorter).
    static constexpr size_t kHitFxRoom = 64;

    KiBlast() { sharedHit_.hitFx.reserve(kHitFxRoom); }

    float autoScale = 0;              // scale the blast grows to over its lifeTime; 0: it keeps its size
    float AutoScaleDelayTime = 0.5f;  // seconds after launch before it starts growing

    // The shot's set-up, then: IsS3Skill cleared, the NORMAL_MOVE record, scale 1 and the growth.
    void StartSkill(ISkillOwner* skillOwner) override;
    // The owner's record hit from now on (an ultimate's ULTIMATE_MOVE_0), dealing the share multi
    // of its damage (truncated, at least 1 when the record deals any); 1 deals the record as is.
    void SetHitData(HitDataIndexName hit, float multi) override;
    void OnDespawned() override;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    Meeting MeetKiBlast(BaseSkill* other) override;
    // An S3 volley counts its strikes on the owner: only the first two that reach deal damage.
    void StrikeFighter(ISkillOwner& victim) override;
    HitDataIndexName HitRecord() const override { return HitDataIndexName::NORMAL_MOVE; }
    const char* KindName() const override { return "KiBlast"; }

private:
    bx::TweenId growth_;
    // The record with its damage shared, when SetHitData was given a share below 1; kept in the
    // blast so striking needs no copy (its text reuses its room from one launch to the next).
    HitData sharedHit_;
};
