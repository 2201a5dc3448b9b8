#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/pool/Pools.h"
#include "platform/scene/Scenes.h"
#include "platform/tween/Tweens.h"

namespace bx {
namespace {
World* g_current = nullptr;

spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}
}  // namespace

World::World(WorldSettings settings)
    : random_(std::make_unique<Random>(settings.seed)),
      routines_(std::make_unique<Routines>()),
      tweens_(std::make_unique<Tweens>()),
      pools_(std::make_unique<Pools>(*this)),
      physics_(std::make_unique<Physics2D>()),
      scenes_(std::make_unique<Scenes>(*this)) {
    slots_.reserve(256);
    creationOrder_.reserve(256);
    components_.reserve(512);
    pendingObjectDestroy_.reserve(64);
    pendingComponentDestroy_.reserve(16);
    if (settings.makeCurrent) MakeCurrent();
}

World::~World() {
    // Everything goes, survivors of scene changes too, while the services are still alive.
    for (GameObject* object : creationOrder_) {
        if (!object->parent_) Destroy(object);
    }
    FlushDestroyed();
    tweens_->KillAll();
    routines_->StopAll();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object.reset(new GameObject(*this, ObjectHandle{index, slot.generation}, std::move(name)));
    GameObject* object = slot.object.get();
    creationOrder_.push_back(object);
    ++liveObjects_;
    if (parent) object->SetParent(parent, false);
    return object;
}

GameObject* World::Resolve(ObjectHandle handle) const {
    if (handle.IsNull() || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation || !slot.object) return nullptr;
    return slot.object->pendingDestroy_ ? nullptr : slot.object.get();
}

void World::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    std::vector<GameObject*> stack;  // small and rare: destroying is not per frame in a fight
    stack.push_back(object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    QueueDestroyRoot(object);
}

void World::QueueDestroyRoot(GameObject* object) {
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    pendingObjectDestroy_.push_back(object);
}

void World::OnReparented(GameObject* object) {
    GameObject* parent = object->parent_;
    const bool parentGoes = parent && parent->pendingDestroy_;
    if (object->pendingDestroy_ && !parentGoes) {
        // Moved out of a subtree that goes this frame: it still goes, on its own, or its slot
        // would never be freed.
        QueueDestroyRoot(object);
    } else if (!object->pendingDestroy_ && parentGoes) {
        // Moved into a subtree that goes this frame: it goes with it, OnDestroy included.
        Destroy(object);
    }
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    pendingComponentDestroy_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root != object) {
        engineLog().warn("DontDestroyOnLoad('{}'): not a root object; its root '{}' survives instead",
                         object->name_, root->name_);
    }
    root->persistent_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : creationOrder_) {
        if (!o->pendingDestroy_ && o->name_ == name && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : creationOrder_) {
        if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (GameObject* o : creationOrder_) {
        if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
    }
}

void World::RegisterComponent(Component* component) {
    components_.push_back(component);
    ++componentsVersion_;
}

void World::Wake(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        c->OnEnable();
    }
}

void World::AddSystem(FrameSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) {
    std::erase(systems_, system);
}

void World::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RunPhase(phase, *this);
}

void World::Step(float unscaledDt) {
    if (!(unscaledDt > 0)) unscaledDt = 0;  // a clock going backwards, or NaN, counts as no time
    time_.Advance(unscaledDt);
    routines_->BeginFrame();

    // Controls first, so every Update of this frame sees the same input snapshot.
    RunPhase(FramePhase::Input);
    // Systems that run their own pieces in their own order go before the free-running ones.
    RunPhase(FramePhase::Step);

    // Components added during this pass start next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Destroyed ones too: they finish this frame (see World.h).
        if (!c->enableDelivered_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->enableDelivered_) continue;
        }
        if (c->driven_) continue;  // its driver ran it in the Step phase
        c->Update();
        ++updatesRun_;
    }

    // Sequences and tweens see the state the updates left.
    routines_->Resume(time_);
    tweens_->Update(time_);

    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableDelivered_ && !c->driven_) c->LateUpdate();
    }

    RunPhase(FramePhase::Late);
    RunPhase(FramePhase::Render);
    EndOfFrame();
    ++time_.frameCount;
}

void World::DestroyComponentNow(Component* c) {
    routines_->StopAll(c);
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
}

void World::DestroyNow(GameObject* object) {
    // Callbacks first, parents before children, while the whole subtree still exists.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->destroyed_) {
            c->destroyed_ = true;
            DestroyComponentNow(c);
        }
    }
    for (size_t i = 0; i < object->children_.size(); ++i) DestroyNow(object->children_[i]);
}

void World::EndOfFrame() {
    FlushDestroyed();
    scenes_->EndOfFrame();
}

void World::FlushDestroyed() {
    if (inEndOfFrame_) return;
    inEndOfFrame_ = true;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<GameObject*> deadObjects;

    // OnDestroy may destroy more: loop until nothing is pending.
    while (!pendingComponentDestroy_.empty() || !pendingObjectDestroy_.empty()) {
        for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
            Component* c = pendingComponentDestroy_[i];
            // Its OnDisable/OnDestroy run here even when its object goes too: the object's own
            // pass skips components already marked destroyed.
            DestroyComponentNow(c);
            if (c->owner_->pendingDestroy_) continue;  // freed with its object
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                deadComponents.push_back(std::move(*it));
                list.erase(it);
            }
        }
        pendingComponentDestroy_.clear();

        for (size_t i = 0; i < pendingObjectDestroy_.size(); ++i) {
            GameObject* o = pendingObjectDestroy_[i];
            DestroyNow(o);
            deadObjects.push_back(o);
        }
        pendingObjectDestroy_.clear();
    }

    if (!deadComponents.empty() || !deadObjects.empty()) {
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        ++componentsVersion_;
    }
    // One under another subtree that goes is freed with that one; decided before anything is freed.
    std::erase_if(deadObjects, [](GameObject* o) { return o->parent_ && o->parent_->pendingDestroy_; });
    for (GameObject* root : deadObjects) {
        if (root->parent_) std::erase(root->parent_->children_, root);
        root->parent_ = nullptr;
        // Free the subtree's slots, children first.
        std::vector<GameObject*> stack{root};
        std::vector<GameObject*> order;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            for (GameObject* child : o->children_) stack.push_back(child);
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            GameObject* o = *it;
            std::erase(creationOrder_, o);
            --liveObjects_;
            uint32_t index = o->handle_.index;
            freeSlots_.push_back(index);
            slots_[index].object.reset();
        }
    }
    deadComponents.clear();
    inEndOfFrame_ = false;
}

void World::DestroySceneObjects() {
    for (GameObject* o : creationOrder_) {
        if (!o->parent_ && !o->persistent_) Destroy(o);
    }
    FlushDestroyed();
}

void World::SendApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->destroyed_) components_[i]->OnApplicationQuit();
    }
}

void World::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->destroyed_) components_[i]->OnApplicationFocus(focused);
    }
}

}  // namespace bx
