#pragma once
// The controls scene (`brawlix demo --scene controls`): the live input snapshot, with the
// stick as a dot in its ring and the six buttons lighting up while held (flashing on the
// frame they are pressed), and the touch controls shown on top. Until a key, pad or finger is
// used, a looping script drives it, so a headless run shows it moving.
namespace bx {

class World;

void BuildControlsDemo(World& world);

}  // namespace bx
