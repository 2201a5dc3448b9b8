#pragma once
// The world: every scene object, the frame loop and the engine's per-world services
// (time, random numbers, routines, tweens, pools, collision queries, scenes).
//
// One frame (Step):
//   systems' Input and Step phases → Start/Update of components (driven ones excepted)
//   → routines → tweens → LateUpdate
//   → systems' Late and Render phases → end of frame (destroyed objects go, scene loads happen)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bx {

class Random;
class Tweens;
class Pools;
class Physics2D;
class Scenes;

struct WorldSettings {
    uint64_t seed = 12345;  // random seed; a fixed seed with fixed steps reproduces a run
    bool makeCurrent = true;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (singletons look themselves up here).
    static World* Current();
    void MakeCurrent();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroying is deferred. Destroy marks the object and its subtree (or one component): from
    // then on Resolve and the searches no longer return them, their routines stop, but their
    // components still run the rest of the frame as usual (Start, Update, LateUpdate), so a piece
    // destroyed by another this frame still does what it does this frame (two objects that
    // destroy each other both go). At the end of the frame they go, OnDisable then OnDestroy.
    // A marked object moved out of its subtree still goes; one moved into a marked subtree
    // goes with it.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // The object (a root) survives scene changes.
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Resolve(ObjectHandle handle) const;

    // Searches active objects, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    size_t ObjectCount() const { return liveObjects_; }
    // Every component, in the order added (destroyed ones until the end of the frame; check
    // destroyed() and isActiveAndEnabled()). For systems that visit all of a kind each frame.
    const std::vector<Component*>& components() const { return components_; }
    // Changes whenever a component joins or leaves that list (systems rebuild caches of it then).
    uint64_t componentsVersion() const { return componentsVersion_; }

    // Frame loop. Step() advances one fixed step of 1/60 s; Step(dt) advances dt real seconds.
    void Step() { Step(Time::kFixedStep); }
    void Step(float unscaledDt);
    const Time& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    // Negative or not a number (a corrupt setting) pauses rather than breaking every timer.
    void SetTimeScale(float scale) { time_.timeScale = scale > 0 ? scale : 0; }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Application events, delivered to every live component.
    void SendApplicationQuit();
    void SendApplicationFocus(bool focused);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Services.
    Random& random() { return *random_; }
    Routines& routines() { return *routines_; }
    Tweens& tweens() { return *tweens_; }
    Pools& pools() { return *pools_; }
    Physics2D& physics() { return *physics_; }
    Scenes& scenes() { return *scenes_; }

    // Stats for the demo and tests.
    uint64_t updatesRun() const { return updatesRun_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scenes;

    void RegisterComponent(Component* component);
    void Wake(Component* component);
    void RunPhase(FramePhase phase);
    void EndOfFrame();
    void FlushDestroyed();  // destroys what is pending; OnDestroy may add more
    void DestroyNow(GameObject* object);
    // Queues an object as the top of a subtree to destroy, once.
    void QueueDestroyRoot(GameObject* object);
    // Keeps "everything marked goes, and only that" true when an object changes parent.
    void OnReparented(GameObject* object);
    void DestroyComponentNow(Component* component);
    // Destroys every object that does not survive scene changes (scene unload).
    void DestroySceneObjects();

    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Pools> pools_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Scenes> scenes_;

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> creationOrder_;  // live objects, oldest first
    size_t liveObjects_ = 0;

    std::vector<Component*> components_;  // every live component, in the order added
    std::vector<GameObject*> pendingObjectDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<FrameSystem*> systems_;
    bool quitRequested_ = false;
    bool inEndOfFrame_ = false;
    uint64_t updatesRun_ = 0;
    uint64_t componentsVersion_ = 0;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (Component* c : components_) {
        if (!c || c->destroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) {
            if (includeInactive || c->isActiveAndEnabled()) return t;
        }
    }
    return nullptr;
}

}  // namespace bx
