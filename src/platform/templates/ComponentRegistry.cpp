#include "platform/templates/ComponentRegistry.h"

#include "platform/physics/BoxCollider.h"

namespace bx {

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    static bool engineRegistered = (RegisterEngineComponents(registry), true);
    (void)engineRegistered;
    return registry;
}

void ComponentRegistry::Add(std::string_view name, Factory factory) {
    factories_.insert_or_assign(std::string(name), std::move(factory));
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

void RegisterEngineComponents(ComponentRegistry& registry) { registry.Register<BoxCollider>("BoxCollider"); }

}  // namespace bx
