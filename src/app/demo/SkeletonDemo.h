#pragma once
// The skeletal animation scene of `brawlix demo --scene skeleton`: a stick figure walks across
// a dark stage, punches and walks back mirrored, leaving an afterimage; a second figure in
// another skin idles beside it.
namespace bx {

class World;

void BuildSkeletonDemo(World& world);

}  // namespace bx
