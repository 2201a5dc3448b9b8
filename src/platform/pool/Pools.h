#pragma once
// Named object pools. Instances of a template are made ahead (Preload), taken (activated, placed,
// told) and returned (deactivated, told) instead of being created and destroyed during a fight.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace bx {

class GameObject;
class World;

// Components that want to hear about pooling implement this.
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void OnTakeFromPool() {}
    virtual void OnReturnToPool() {}
};

// Marks an instance with the pool and template it belongs to.
class PoolMember : public Component {
public:
    std::string pool;
    std::string templatePath;
    bool inPool = false;
    uint32_t takes = 0;  // times taken out: tells one use of the instance from the next
};

// Makes an instance for a key when the key is not a template path (tests, generated objects).
using PoolFactory = std::function<GameObject*(World&)>;
using PoolCallback = std::function<void(GameObject*)>;

class Pools {
public:
    explicit Pools(World& world);
    ~Pools();

    // Makes count more instances of the template (or factory key) ready in the pool.
    void Preload(std::string_view pool, std::string_view key, int count);
    void RegisterFactory(std::string_view key, PoolFactory factory);

    // An inactive instance of key from the pool (made when none is left, logged once per pool and
    // key), parented and placed, then activated; onTake runs after the instance's Poolables.
    GameObject* Take(std::string_view pool, std::string_view key, GameObject* parent = nullptr,
                     std::optional<Vec3> position = {}, const PoolCallback& onTake = {});
    // Deactivates the instance and keeps it. An object of another pool or already returned is
    // logged and ignored; false then.
    bool Return(std::string_view pool, GameObject* object, const PoolCallback& onReturn = {});
    bool Return(GameObject* object, const PoolCallback& onReturn = {});

    size_t Available(std::string_view pool, std::string_view key) const;
    uint64_t hits() const { return hits_; }      // takes served by a ready instance
    uint64_t misses() const { return misses_; }  // takes that had to make one

private:
    struct Bucket {
        std::vector<ObjectHandle> ready;
        bool grewLogged = false;
    };
    struct Pool {
        GameObject* root = nullptr;  // valid after GetPool; someone may have destroyed it since
        ObjectHandle rootHandle;
        size_t made = 0;  // instances made for this pool
        std::map<std::string, Bucket, std::less<>> buckets;
    };
    Pool& GetPool(std::string_view name);
    GameObject* Make(Pool& pool, std::string_view poolName, std::string_view key);

    World& world_;
    std::map<std::string, Pool, std::less<>> pools_;
    std::map<std::string, PoolFactory, std::less<>> factories_;
    uint64_t hits_ = 0;
    uint64_t misses_ = 0;
};

}  // namespace bx
