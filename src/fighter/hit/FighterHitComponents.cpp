#include "fighter/hit/FighterHitComponents.h"

#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/hit/HitboxArea.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterFighterHitComponents(bx::ComponentRegistry& registry) {
    registry.Register<CheckAtkCollider>("CheckAtkCollider");
    registry.Register<HitboxArea>("HitboxArea");
}
