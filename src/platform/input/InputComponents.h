#pragma once
// The controls components that templates can name: TouchControls.
namespace bx {

class ComponentRegistry;

void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace bx
