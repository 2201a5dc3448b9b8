#pragma once
// Marks a fighter's body collider as something projectiles can hurt. Projectiles have no physics
// bodies of their own: they cast against their target layers and, for each collider carrying this
// component, strike `parent` through its OnGetHit.
#include "platform/core/Component.h"

class ISkillOwner;

class HitboxArea : public bx::Component {
public:
    ISkillOwner* parent = nullptr;  // the fighter among the collider's ancestors

protected:
    void Awake() override;
};
