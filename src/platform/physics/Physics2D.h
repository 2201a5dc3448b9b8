#pragma once
// Collision queries against box colliders: ray casts, box casts and overlaps on layer masks.
// Box2D's dynamic tree is the broad phase and its polygon routines the narrow phase; there is no
// simulation. Colliders on inactive objects or disabled are not in the tree.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace bx {

class BoxCollider;

struct RaycastHit {
    Vec2 point{};        // world units
    Vec2 normal{};       // unit, pointing out of the surface hit
    float distance = 0;  // world units from the origin along the direction
    BoxCollider* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) {
    return 1u << layer;
}

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // First collider hit by the ray within distance. A ray that starts inside a collider hits it
    // at distance 0 with the normal opposite to the direction.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers);
    // First collider hit by a box (size, rotated by angle degrees) swept from center along
    // direction. Distance 0 is an overlap test.
    RaycastHit BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                       uint32_t layerMask = kAllLayers);
    // Every collider containing the point / overlapping the box; out is cleared first. Returns count.
    size_t OverlapPoint(Vec2 point, std::vector<BoxCollider*>& out, uint32_t layerMask = kAllLayers);
    size_t OverlapBox(Vec2 center, Vec2 size, float angle, std::vector<BoxCollider*>& out,
                      uint32_t layerMask = kAllLayers);

    // Called by BoxCollider.
    void Add(BoxCollider* collider);
    void Remove(BoxCollider* collider);
    size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bx
