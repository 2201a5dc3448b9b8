/*
 * Keeps the object tree, passes activity changes down to components, and converts between local
 * and world transforms. Every transform change stamps the whole subtree, and worldTransform()
 * recomputes a cached result only when its stamp differs, taking the parent's result first. World
 * setters convert their value through the parent and store it as local. Activity depends on the
 * whole chain of ancestors, so SetActive and SetParent compare it before and after a change and
 * notify the subtree only when it flipped.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
// Shared by all objects, so a new stamp differs from earlier ones. Objects begin with stamp 1 and
// a cache stamp of 0, which forces the first read to compute.
uint32_t g_transformCounter = 1;

spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}

float SafeDiv(float a, float b) {
    return std::fabs(b) > 1e-8f ? a / b : 0.0f;
}
}  // namespace

GameObject::GameObject(World& world, ObjectHandle handle, std::string name)
    : world_(&world), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        engineLog().error("object '{}': layer {} is outside 0..31, kept {}", name_, layer, layer_);
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor both results are false, so only the flag changes and no callback
    // runs.
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    if (before != after) OnHierarchyActiveChanged(after);
}

void GameObject::OnHierarchyActiveChanged(bool nowActive) {
    // Indexed loops, here and over the children, because callbacks may add entries and reallocate
    // the vectors, which would break iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a callback switched us off again
            world_->Wake(c);
        } else {
            world_->routines().StopAll(c);
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i];
        // A child switched off by its own flag was inactive before and remains so, which means its
        // subtree has nothing to be told.
        if (child->activeSelf_) child->OnHierarchyActiveChanged(nowActive);
    }
}

void GameObject::WakeComponents() {
    if (!activeInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i) world_->Wake(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->WakeComponents();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before registration or any callback, since the component reaches its
    // world through it.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(raw);
    return raw;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void GameObject::SetAsLastSibling() {
    if (!parent_ || parent_->children_.back() == this) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would make the walks up parent_ endless, so it is refused before any link changes.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        engineLog().error("object '{}': cannot be parented under its own descendant '{}'", name_,
                          parent->name_);
        return;
    }
    if (parent && &parent->world() != world_) {
        engineLog().error("object '{}': cannot be parented under '{}' of another world", name_,
                          parent->name_);
        return;
    }
    // World values are read while the old parent is still linked; afterwards they would be
    // computed through the new one.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Local scale is the world scale divided by the parent's: world 3 under a parent of 2 is
        // stored as 1.5. An axis the parent scales to zero gets 0.
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    }
    // Needed even after the setters above, because localScale_ was written directly, and with
    // keepWorld false nothing else has marked the cached transforms stale.
    MarkTransformChanged();
    world_->OnReparented(this);
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) OnHierarchyActiveChanged(nowActive);
}

// Descends one name per pass: "ARM/HAND" finds ARM, drops four characters, then looks for HAND
// inside it. The first child with a matching name is taken with no backtracking, so a second ARM
// is not searched. An empty path gives null, and "ARM/" gives ARM.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::MarkTransformChanged() {
    transformStamp_ = ++g_transformCounter;
    for (GameObject* child : children_) child->MarkTransformChanged();
}

void GameObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkTransformChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkTransformChanged();
}

void GameObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkTransformChanged();
}

const GameObject::WorldTransform& GameObject::worldTransform() const {
    WorldTransform& w = world_cache_;
    if (w.stamp == transformStamp_) return w;
    if (parent_) {
        const WorldTransform& p = parent_->worldTransform();
        // Scale, then rotate, then translate: with a parent at (10, 0), turned 90 degrees and
        // scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2).
        float lx = localPosition_.x * p.scale.x, ly = localPosition_.y * p.scale.y;
        w.position = {p.position.x + lx * p.cos - ly * p.sin, p.position.y + lx * p.sin + ly * p.cos,
                      p.position.z + localPosition_.z * p.scale.z};
        // A mirrored parent (one negative scale axis) turns its children the other way.
        w.rotation = p.scale.x * p.scale.y < 0 ? p.rotation - localRotation_ : p.rotation + localRotation_;
        w.scale = p.scale.Scaled(localScale_);
    } else {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    float radians = w.rotation * kDegToRad;
    w.cos = std::cos(radians);
    w.sin = std::sin(radians);
    w.stamp = transformStamp_;
    return w;
}

Vec3 GameObject::position() const {
    return worldTransform().position;
}

float GameObject::rotation() const {
    return worldTransform().rotation;
}

Vec3 GameObject::lossyScale() const {
    return worldTransform().scale;
}

void GameObject::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void GameObject::SetRotation(float degrees) {
    if (!parent_) return SetLocalRotation(degrees);
    const WorldTransform& p = parent_->worldTransform();
    // Inverts the mirrored case of worldTransform(): under a mirrored parent at 30 degrees, a
    // world rotation of 20 is stored as 10, and 30 - 10 gives 20 again.
    SetLocalRotation(p.scale.x * p.scale.y < 0 ? p.rotation - degrees : degrees - p.rotation);
}

Vec2 GameObject::right() const {
    const WorldTransform& w = worldTransform();
    Vec2 r{w.cos, w.sin};
    return w.scale.x < 0 ? -r : r;
}

Vec2 GameObject::up() const {
    const WorldTransform& w = worldTransform();
    return {-w.sin, w.cos};
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    const WorldTransform& w = worldTransform();
    float lx = local.x * w.scale.x, ly = local.y * w.scale.y;
    return {w.position.x + lx * w.cos - ly * w.sin, w.position.y + lx * w.sin + ly * w.cos,
            w.position.z + local.z * w.scale.z};
}

// Undoes TransformPoint in reverse order: subtract the position, rotate back, divide by scale. On
// an axis scaled to zero the original coordinate cannot be recovered and comes out as 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const WorldTransform& w = worldTransform();
    float dx = world.x - w.position.x, dy = world.y - w.position.y;
    float rx = dx * w.cos + dy * w.sin, ry = -dx * w.sin + dy * w.cos;
    return {SafeDiv(rx, w.scale.x), SafeDiv(ry, w.scale.y), SafeDiv(world.z - w.position.z, w.scale.z)};
}

}  // namespace bx
