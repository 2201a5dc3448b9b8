#pragma once
// Registers the computer fighter's components (NpcControl, AIControl) for templates; once at
// start-up, beside the other component registrations.
namespace bx {
class ComponentRegistry;
}

void RegisterOpponentComponents(bx::ComponentRegistry& registry);
