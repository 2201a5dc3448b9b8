/*
 * Gives the registry each hit component's class together with the name it is registered under.
 */
#include "fighter/hit/FighterHitComponents.h"

#include "fighter/hit/CheckAtkCollider.h"
#include "platform/templates/ComponentRegistry.h"
#include "skills/hit/HitboxArea.h"

void RegisterFighterHitComponents(bx::ComponentRegistry& registry) {
    registry.Register<CheckAtkCollider>("CheckAtkCollider");
    registry.Register<HitboxArea>("HitboxArea");
}
