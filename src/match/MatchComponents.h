#pragma once
// Registers the match's components for templates ("MapInfo", "Hub").
namespace bx {
class ComponentRegistry;
}

void RegisterMatchComponents(bx::ComponentRegistry& registry);
