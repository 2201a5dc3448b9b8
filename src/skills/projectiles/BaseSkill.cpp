#include "skills/projectiles/BaseSkill.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/templates/FieldReader.h"

void BaseSkill::StartSkill(BaseCharacter* skillOwner) {
    owner = skillOwner;
    targetMask = (1u << gameObject().layer()) | (owner ? owner->opMask : 0u);
}

void BaseSkill::ReadFields(bx::FieldReader& fields) {
    fields.Read("IsSuperSkill", IsSuperSkill);
}
