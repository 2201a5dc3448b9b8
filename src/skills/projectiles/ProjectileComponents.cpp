/*
 * Binds the type names KiBlast and CounterKi to their component classes in the registry it is
 * given.
 */
#include "skills/projectiles/ProjectileComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "skills/projectiles/CounterKi.h"
#include "skills/projectiles/KiBlast.h"

void RegisterProjectileComponents(bx::ComponentRegistry& registry) {
    registry.Register<KiBlast>("KiBlast");
    registry.Register<CounterKi>("CounterKi");
}
