/*
 * Gives the query tests a fixture with its own world, so colliders placed by one test are not seen
 * by the next. Results are turned into strings of object names, which lets a table of cases state
 * what it expects as text.
 */
#pragma once
// A plain world with helpers that place box colliders, for the collision query tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"

namespace bx::test {

class PhysicsScene : public ::testing::Test {
protected:
    BoxCollider* Box(const std::string& name, Vec2 center, Vec2 size, int layer = 0, float rotation = 0,
                     GameObject* parent = nullptr) {
        GameObject* object = world.CreateObject(name, parent);
        object->SetPosition(center);
        object->SetRotation(rotation);
        object->SetLayer(layer);
        auto* collider = object->AddComponent<BoxCollider>();
        collider->SetSize(size);
        return collider;
    }

    Physics2D& physics() { return world.physics(); }

    static std::string NameOf(const RaycastHit& hit) {
        // The hit is tested before its collider is followed, so a miss reads as "(none)".
        return hit ? hit.collider->gameObject().name() : "(none)";
    }

    static std::string Names(const std::vector<BoxCollider*>& colliders) {
        std::string names;
        // The comma goes in front of each name but the first, so an empty list gives "", the value
        // cases without a hit compare with.
        for (BoxCollider* c : colliders) names += (names.empty() ? "" : ",") + c->gameObject().name();
        return names;
    }

    World world;
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace bx::test
