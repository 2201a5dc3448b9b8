/*
 * Recycles game objects so that taking one usually costs no creation. A pool has a root object
 * that holds its resting instances and, for each key, a bucket of handles to the ready ones.
 * Preload fills buckets through Make; Take pops a handle, or calls Make when none resolves, and
 * Return pushes it back. The PoolMember added by Make names the pool and bucket an instance goes
 * home to, and its inPool flag catches double returns. Buckets hold handles, not pointers, so an
 * instance destroyed elsewhere is noticed and dropped.
 */
#include "platform/pool/Pools.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"

namespace bx {
namespace {
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}

// Calls the hooks on the object first, then down through its children, inactive ones included. The
// lists are being walked meanwhile, so a hook must not add or remove components or children of
// this hierarchy.
void TellPoolables(GameObject* object, bool taken) {
    for (auto& c : object->components()) {
        if (auto* p = dynamic_cast<Poolable*>(c.get())) taken ? p->OnTakeFromPool() : p->OnReturnToPool();
    }
    for (GameObject* child : object->children()) TellPoolables(child, taken);
}
}  // namespace

Pools::Pools(World& world) : world_(world) {}
Pools::~Pools() = default;

// Registering a key again replaces its factory.
void Pools::RegisterFactory(std::string_view key, PoolFactory factory) {
    factories_.insert_or_assign(std::string(key), std::move(factory));
}

// Finds or creates the pool and makes sure its root exists. The reference stays good while other
// pools are added, because map nodes don't move.
Pools::Pool& Pools::GetPool(std::string_view name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) it = pools_.emplace(std::string(name), Pool{}).first;
    Pool& pool = it->second;
    // Checked through the handle: a destroyed root's pointer must not be touched.
    pool.root = world_.Resolve(pool.rootHandle);
    if (!pool.root) {
        // Pools outlive scenes: their resting place survives scene changes.
        pool.root = world_.CreateObject("[Pool] " + std::string(name));
        pool.rootHandle = pool.root->handle();
        world_.DontDestroyOnLoad(pool.root);
    }
    return pool;
}

// A registered factory wins over a template of the same key. The new instance isn't put in a
// bucket here: Preload adds it, while Take hands it straight out. Room under the root grows by
// doubling: with a capacity of 8, the ninth instance reserves 18.
GameObject* Pools::Make(Pool& pool, std::string_view poolName, std::string_view key) {
    GameObject* object = nullptr;
    if (auto f = factories_.find(key); f != factories_.end()) {
        object = f->second(world_);
    } else {
        object = Templates::Instantiate(world_, key);
    }
    if (!object) {
        engineLog().error("pool '{}': cannot make an instance of '{}'", poolName, key);
        return nullptr;
    }
    auto* member = object->AddComponent<PoolMember>();
    member->pool = std::string(poolName);
    member->templatePath = std::string(key);
    member->inPool = true;
    object->SetActive(false);
    // Every instance may be back at once: the root keeps room for all of them, so a return never
    // grows its list of children in the middle of a fight.
    if (pool.root && pool.root->children().capacity() < ++pool.made)
        pool.root->ReserveChildren(pool.made * 2);
    object->SetParent(pool.root, false);
    return object;
}

void Pools::Preload(std::string_view poolName, std::string_view key, int count) {
    Pool& pool = GetPool(poolName);
    auto it = pool.buckets.find(key);
    if (it == pool.buckets.end()) it = pool.buckets.emplace(std::string(key), Bucket{}).first;
    // A negative count is treated as 0; cast to size_t as it is, it would ask for a gigantic
    // reserve. With 3 ready and a count of 5, room is made for 8.
    it->second.ready.reserve(it->second.ready.size() + static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = Make(pool, poolName, key);
        // The first failure ends the preload; instances made before it stay ready.
        if (!object) return;
        // Make may have added buckets: look ours up again.
        pool.buckets.find(key)->second.ready.push_back(object->handle());
    }
}

GameObject* Pools::Take(std::string_view poolName, std::string_view key, GameObject* parent,
                        std::optional<Vec3> position, const PoolCallback& onTake) {
    Pool& pool = GetPool(poolName);
    auto it = pool.buckets.find(key);
    if (it == pool.buckets.end()) it = pool.buckets.emplace(std::string(key), Bucket{}).first;

    GameObject* object = nullptr;
    auto& ready = it->second.ready;
    // Taken from the back, so the instance returned last goes out first.
    while (!ready.empty() && !object) {
        object = world_.Resolve(ready.back());  // instances destroyed by someone else are skipped
        ready.pop_back();
    }
    if (object) {
        ++hits_;
    } else {
        // Counted before Make runs, so a failed creation is a miss too.
        ++misses_;
        if (!it->second.grewLogged) {
            it->second.grewLogged = true;
            engineLog().info("pool '{}': no ready '{}', making more (preload more to avoid this)", poolName,
                             key);
        }
        object = Make(pool, poolName, key);
        if (!object) return nullptr;
    }
    auto* member = object->GetComponent<PoolMember>();
    member->inPool = false;
    ++member->takes;
    // Parent and position are set while the instance is still inactive, so code run on activation
    // finds it in place. The position follows the parenting, which therefore can't disturb it.
    object->SetParent(parent, false);
    if (position) object->SetPosition(*position);
    object->SetActive(true);
    TellPoolables(object, true);
    if (onTake) onTake(object);
    return object;
}

bool Pools::Return(std::string_view poolName, GameObject* object, const PoolCallback& onReturn) {
    if (!object) return false;
    auto* member = object->GetComponent<PoolMember>();
    if (!member) {
        engineLog().error("pool '{}': '{}' was not made by a pool; not returned", poolName, object->name());
        return false;
    }
    if (member->pool != poolName) {
        engineLog().error("pool '{}': '{}' belongs to pool '{}'; not returned", poolName, object->name(),
                          member->pool);
        return false;
    }
    if (member->inPool) {
        engineLog().error("pool '{}': '{}' was already returned; ignored", poolName, object->name());
        return false;
    }
    // Set before the hooks run: a hook that returns the same object again is refused instead of
    // queuing it twice. The handle is pushed last, so a Take from within a hook can't receive this
    // instance half returned.
    member->inPool = true;
    Pool& pool = GetPool(poolName);
    TellPoolables(object, false);
    if (onReturn) onReturn(object);
    object->SetActive(false);
    object->SetParent(pool.root, false);
    auto it = pool.buckets.find(member->templatePath);
    if (it == pool.buckets.end()) it = pool.buckets.emplace(member->templatePath, Bucket{}).first;
    it->second.ready.push_back(object->handle());
    return true;
}

bool Pools::Return(GameObject* object, const PoolCallback& onReturn) {
    if (!object) return false;
    auto* member = object->GetComponent<PoolMember>();
    if (!member) {
        engineLog().error("'{}' was not made by a pool; not returned", object->name());
        return false;
    }
    // A copy, so the name doesn't depend on the component while hooks run.
    std::string poolName = member->pool;
    return Return(poolName, object, onReturn);
}

// Counts only handles that still resolve. Dead ones stay in the bucket until Take pops them.
size_t Pools::Available(std::string_view poolName, std::string_view key) const {
    auto p = pools_.find(poolName);
    if (p == pools_.end()) return 0;
    auto b = p->second.buckets.find(key);
    if (b == p->second.buckets.end()) return 0;
    size_t count = 0;
    for (auto h : b->second.ready) count += world_.Resolve(h) ? 1 : 0;
    return count;
}

}  // namespace bx
