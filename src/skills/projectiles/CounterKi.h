#pragma once
// The counter ki shot, fired by the counter's strike-back: a ki shot with the owner's COUNTER_ATK
// record that destroys any ki blast it meets, of either fighter, super or not, and ends with it.
//   { "type": "CounterKi", "moveSpeed": 500, "lifeTime": 5 }
#include "skills/projectiles/KiShot.h"

class CounterKi : public KiShot {
protected:
    Meeting MeetKiBlast(BaseSkill* other) override;
    HitDataIndexName HitRecord() const override { return HitDataIndexName::COUNTER_ATK; }
    const char* KindName() const override { return "CounterKi"; }
};
