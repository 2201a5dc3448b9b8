#pragma once
// The particle scene of `brawlix demo --scene particles`: a ki aura around an idling figure,
// ground dust, guard sparks and hit flashes, the one-shot effects taken from a pool and
// returning to it on their own.
namespace bx {

class World;

void BuildParticlesDemo(World& world);

}  // namespace bx
