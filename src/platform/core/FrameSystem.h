#pragma once
// A piece of the engine that runs at a fixed point of every frame (reading controls, drawing).
// Systems plug into the world without the world knowing what they are.
namespace bx {

class World;

enum class FramePhase {
    Input,   // before any Update: controls are read into their snapshot
    Step,    // after Input, before the components' Update: systems that run driven components
             // in an order of their own (the fight's frame)
    Late,    // after LateUpdate: effects, particles, camera-dependent work
    Render,  // last: drawing; no renderer is registered in headless runs
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunPhase(FramePhase phase, World& world) = 0;
};

}  // namespace bx
