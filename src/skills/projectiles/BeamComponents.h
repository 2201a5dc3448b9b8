#pragma once
// Registers the beams and the orb with the template registry: "Kavoom", "FingerBeam", "PowerOrb".
namespace bx {
class ComponentRegistry;
}

void RegisterBeamComponents(bx::ComponentRegistry& registry);
