#pragma once
// A scene component of which one instance is used, reached through I(). The first I() looks the
// instance up among the current world's components; when there is none it creates an object
// named "[@ClassName]" and gives it the component.
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Orvelkit {

// The class name without namespaces, as the object name shows it.
template <class T>
std::string ClassNameOf() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

template <class T>
class SingletonMono : public bx::Component {
public:
    static T& I() {
        bx::World* world = bx::World::Current();
        if (!world) throw std::logic_error(ClassNameOf<T>() + "::I() needs a current world");
        if (instance_ && instanceWorld_ == world && !instance_->destroyed()) return *instance_;
        T* found = world->template FindComponent<T>(/*includeInactive=*/true);
        if (!found) found = world->CreateObject("[@" + ClassNameOf<T>() + "]")->template AddComponent<T>();
        instance_ = found;
        instanceWorld_ = world;
        return *found;
    }
    // True when an instance is reachable without creating one.
    static bool Exists() {
        bx::World* world = bx::World::Current();
        return world && world->template FindComponent<T>(true) != nullptr;
    }

    ~SingletonMono() override {
        if (instance_ == static_cast<void*>(this)) {
            instance_ = nullptr;
            instanceWorld_ = nullptr;
        }
    }

private:
    static inline T* instance_ = nullptr;
    static inline bx::World* instanceWorld_ = nullptr;
};

}  // namespace Orvelkit
