/*
 * Keeps one process-wide table from component type names to factories, filled with the engine's
 * own components on first access.
 */
#include "platform/templates/ComponentRegistry.h"

#include "platform/audio/AudioComponents.h"
#include "platform/input/InputComponents.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Drawables.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/ui/Canvas.h"

namespace bx {

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    // Runs once, on the first call, before the registry is handed out. The functions it calls get
    // the registry as an argument and must not call Shared() themselves: that would re-enter this
    // unfinished initialisation.
    static bool engineRegistered = (RegisterEngineComponents(registry), true);
    (void)engineRegistered;
    return registry;
}

void ComponentRegistry::Add(std::string_view name, Factory factory) {
    // A name registered again takes the later factory, assigned in place, so pointers given out by
    // Find stay valid.
    factories_.insert_or_assign(std::string(name), std::move(factory));
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider");
    RegisterRenderComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterSkeletonComponents(registry);
    RegisterParticleComponents(registry);
    RegisterAudioComponents(registry);
    RegisterInputComponents(registry);
}

}  // namespace bx
