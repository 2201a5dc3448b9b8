/*
 * Binds three template type names to their component classes, so these strings must match what the
 * templates write.
 */
#include "skills/projectiles/BeamComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "skills/projectiles/FingerBeam.h"
#include "skills/projectiles/Kavoom.h"
#include "skills/projectiles/PowerOrb.h"

void RegisterBeamComponents(bx::ComponentRegistry& registry) {
    registry.Register<Kavoom>("Kavoom");
    registry.Register<FingerBeam>("FingerBeam");
    registry.Register<PowerOrb>("PowerOrb");
}
