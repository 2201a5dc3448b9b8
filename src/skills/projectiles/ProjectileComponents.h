#pragma once
// Registers the ki projectiles with the template registry.
namespace bx {
class ComponentRegistry;
}

// KiBlast and CounterKi; the beams and the orb join here.
void RegisterProjectileComponents(bx::ComponentRegistry& registry);
