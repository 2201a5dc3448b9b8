#pragma once
// Things a state spawns at a moment of its run: a projectile or a visual effect.
#include <string>

#include "platform/core/Math.h"

struct Projectile {
    std::string templatePath;  // object template path ("template" in the records); empty: none
    float timeCreate = 0;      // seconds into the state at which it is spawned
    bx::Vec3 offset{};         // spawn point in body space, world units (follows facing and tilt)
    bool isAutoDestroy = false;
};

struct ParticleEffect {
    std::string templatePath;  // object template path ("template" in the records); empty: none
    float timeCreate = 0;      // seconds into the state at which it is spawned
    bx::Vec3 offset{};         // spawn point in body space, world units
    bool isAutoDestroy = false;
};
