#pragma once
// Registers the hit-detection components with the template registry.
namespace bx {
class ComponentRegistry;
}

void RegisterFighterHitComponents(bx::ComponentRegistry& registry);
