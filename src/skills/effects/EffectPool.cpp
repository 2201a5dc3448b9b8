/*
 * Connects effect code to one of the world's named pools. Get finds or makes the component, Awake
 * derives the pool's name from its object, and AddEntry, Take and Return pass that name to the
 * world's pools. The entries record registrations and preload amounts, not the instances.
 */
#include "skills/effects/EffectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/pool/Pools.h"
#include "platform/templates/Templates.h"

namespace {
spdlog::logger& effectLog() {
    static spdlog::logger& log = bx::log::Get("effects");
    return log;
}

constexpr std::string_view kPoolSuffix = "Pool";
}  // namespace

EffectPool* EffectPool::Get(bx::World& world, std::string_view name) {
    const std::string objectName = std::string(name) + std::string(kPoolSuffix);
    bx::GameObject* object = world.Find(objectName);
    if (!object) object = world.CreateObject(objectName);
    auto* pool = object->GetComponent<EffectPool>();
    // The object already has its full name at this point, which Awake needs to work out the pool
    // name.
    if (!pool) pool = object->AddComponent<EffectPool>();
    return pool;
}

void EffectPool::Awake() {
    // "InGameEffectPool" serves the pool "InGameEffect".
    const std::string& name = gameObject().name();
    poolName_ = name;
    // An object called just "Pool" keeps its name, since stripping it would leave an empty pool
    // name.
    if (name.size() > kPoolSuffix.size() && name.ends_with(kPoolSuffix))
        poolName_ = name.substr(0, name.size() - kPoolSuffix.size());
}

bool EffectPool::HasEntry(std::string_view templatePath) const {
    return entries_.find(templatePath) != entries_.end();
}

int EffectPool::preloadAmount(std::string_view templatePath) const {
    auto it = entries_.find(templatePath);
    return it == entries_.end() ? -1 : it->second;
}

bool EffectPool::AddEntry(std::string_view templatePath, int preloadAmount) {
    if (templatePath.empty() || HasEntry(templatePath)) return false;
    // Loaded before it is entered, so a failed path stays unregistered and a later call can try
    // again.
    if (!bx::Templates::Preload(templatePath)) {
        effectLog().error("pool '{}': effect template '{}' cannot be loaded; not registered", poolName_,
                          templatePath);
        return false;
    }
    // A negative amount becomes 0: the template is registered with nothing made ahead, and
    // preloadAmount then reports 0 rather than -1.
    const int count = preloadAmount > 0 ? preloadAmount : 0;
    entries_.emplace(std::string(templatePath), count);
    world().pools().Preload(poolName_, templatePath, count);
    return true;
}

// Does not consult the entries, so an unregistered template is also passed on to the pools.
bx::GameObject* EffectPool::Take(std::string_view templatePath, bx::Vec3 position) {
    if (templatePath.empty()) return nullptr;
    return world().pools().Take(poolName_, templatePath, nullptr, position);
}

bool EffectPool::Return(bx::GameObject* instance) {
    if (!instance) return false;
    auto* member = instance->GetComponent<bx::PoolMember>();
    // Already back (returned itself when it finished): nothing to do, and nothing to log.
    if (member && member->inPool) return false;
    return world().pools().Return(poolName_, instance);
}
