#pragma once
// A scene that exercises the engine core: drifting objects bouncing in a box, blinking routines,
// pooled sparks, pulsing tweens and colliders probed by ray and box casts. The `demo` command
// runs it, and the core benchmark measures a frame of it.
#include <cstdint>
#include <string>

namespace bx {

class World;

struct CoreDemoSettings {
    int movers = 200;         // objects with one updating component each
    int routines = 50;        // routines waiting in scaled time
    int colliders = 20;       // box colliders among the movers
    int castsPerFrame = 50;   // ray and box casts, half each
    int tweens = 30;          // looping tweens
    bool spawnSparks = true;  // routines take and return pooled sparks
};

struct CoreDemoStats {
    uint64_t frames = 0;
    uint64_t objects = 0;
    uint64_t updates = 0;
    uint64_t routinesResumed = 0;
    uint64_t poolHits = 0;
    uint64_t poolMisses = 0;
    uint64_t castHits = 0;
    uint64_t tweensRunning = 0;
    uint64_t checksum = 0;  // of every mover's position: any change in the run changes it

    std::string Summary() const;
};

class CoreDemo {
public:
    // Builds the scene in the world (objects, routines, pools, tweens).
    CoreDemo(World& world, CoreDemoSettings settings = {});
    ~CoreDemo();
    // The casts of one frame; call once per frame after World::Step (the demo component does).
    CoreDemoStats Stats() const;

    struct State;

private:
    World& world_;
    State* state_;
};

}  // namespace bx
