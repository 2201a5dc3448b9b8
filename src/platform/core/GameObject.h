#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, a 2D transform (with z for
// drawing order and the camera) and its components. Owned by the World; hold an ObjectHandle,
// not a pointer, across frames when the object may be destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace bx {

class Component;
class World;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    ObjectHandle handle() const { return handle_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }  // 0..31
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return pendingDestroy_; }  // destroyed this frame, gone at its end
    bool persistent() const { return persistent_; }     // survives scene changes

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Room for n children, so that parenting that many allocates nothing (pools use it).
    void ReserveChildren(size_t n) { children_.reserve(n); }
    // Keeps the world position, rotation and scale unless keepWorld is false.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // A direct child by name, or a path of names "ARM/HAND"; null when missing.
    GameObject* FindChild(std::string_view path) const;
    bool IsDescendantOf(const GameObject* ancestor) const;
    // Moves the object to the end of its parent's children (drawn last: on top of its siblings).
    void SetAsLastSibling();

    // Transform. Rotation is degrees about z; a negative x scale mirrors the object.
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(float degrees);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    // Unit vectors of the object's x and y axes in the world; right points left when mirrored.
    Vec2 right() const;
    Vec2 up() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Changes whenever this object's or an ancestor's transform changes (for caches).
    uint32_t transformStamp() const { return transformStamp_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component without running its lifecycle; templates use it to read fields first.
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable on components attached but not yet awake, in this subtree.
    void WakeComponents();

private:
    friend class World;
    GameObject(World& world, ObjectHandle handle, std::string name);

    void OnHierarchyActiveChanged(bool nowActive);
    void MarkTransformChanged();

    // The world transform, recomputed only when this object's or an ancestor's transform changed.
    struct WorldTransform {
        uint32_t stamp = 0;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        float cos = 1, sin = 0;  // of rotation
    };
    const WorldTransform& worldTransform() const;

    World* world_;
    ObjectHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool destroyQueued_ = false;  // listed as the top of a subtree to destroy this frame
    bool persistent_ = false;

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t transformStamp_ = 1;
    mutable WorldTransform world_cache_;

    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    WakeComponents();
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace bx
