#pragma once
// The shared pool of a fight's short-lived effects. Sits on the scene object "<name>Pool" (the
// match makes "InGameEffectPool"); the pool it serves is named after the object without "Pool".
// It remembers which templates are registered, so that two fighters sharing a template preload
// it once, and hands out and takes back instances through the world's named pools.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {
class GameObject;
}

class EffectPool : public bx::Component {
public:
    // The pool component for name, found on the object "<name>Pool" or made there when the scene
    // has none (a sandbox or a test without a match).
    static EffectPool* Get(bx::World& world, std::string_view name);

    const std::string& poolName() const { return poolName_; }
    bool muted = false;  // the match's sound is off: effects that sound stay silent (AutoPlayAudio)

    bool HasEntry(std::string_view templatePath) const;
    // Registers the template and makes preloadAmount instances now. A template already registered,
    // an empty path or one whose template cannot load (logged with the path) does nothing: false.
    bool AddEntry(std::string_view templatePath, int preloadAmount);
    // Instances made ahead for the template when it was registered; -1 when it is not registered.
    int preloadAmount(std::string_view templatePath) const;
    size_t entryCount() const { return entries_.size(); }

    // An instance of the template at position, active; null (logged once) when it cannot be made.
    bx::GameObject* Take(std::string_view templatePath, bx::Vec3 position);
    // Back to the pool at once; an instance already back or of another pool is ignored (false).
    bool Return(bx::GameObject* instance);

protected:
    void Awake() override;

private:
    std::string poolName_;
    std::map<std::string, int, std::less<>> entries_;  // template path -> preload amount
};
