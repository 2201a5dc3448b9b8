/*
 * Stores the launcher and builds the cast mask: layer 9 with an owner mask of 0x400 gives 0x600.
 */
#include "skills/projectiles/BaseSkill.h"

#include "platform/core/GameObject.h"
#include "platform/templates/FieldReader.h"
#include "skills/hit/ISkillOwner.h"

void BaseSkill::StartSkill(ISkillOwner* skillOwner) {
    owner = skillOwner;
    targetMask = (1u << gameObject().layer()) | (owner ? owner->GetOpMask() : 0u);
}

void BaseSkill::ReadFields(bx::FieldReader& fields) {
    fields.Read("IsSuperSkill", IsSuperSkill);
}
