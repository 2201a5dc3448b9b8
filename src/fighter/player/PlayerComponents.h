#pragma once
// Registers the player fighter's components for templates ("PlayerControl").
namespace bx {
class ComponentRegistry;
}

void RegisterPlayerComponents(bx::ComponentRegistry& registry);
