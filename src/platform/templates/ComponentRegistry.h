#pragma once
// Maps the component type names used in templates ("BoxCollider") to factories.
// Each layer registers its own components once at start-up (explicitly: static registration
// would be dropped by the linker from a static library).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace bx {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Shared();

    template <class T>
    void Register(std::string_view name) {
        Add(name, [] { return std::make_unique<T>(); });
    }
    void Add(std::string_view name, Factory factory);
    const Factory* Find(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Every engine component: colliders, drawables, widgets, skeletons, particles, audio, controls.
// Shared() registers them on first use.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace bx
