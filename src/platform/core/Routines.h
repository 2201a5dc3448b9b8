#pragma once
// The scheduler of routines: owns their coroutine frames and resumes them once per frame.
#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace bx {

struct Time;

class Routines {
public:
    Routines();
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait. owner may be null (a world-level routine).
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;

    // The world calls this as each frame begins. A routine that starts waiting during the frame's
    // updates is first checked on the next frame's pass, so NextFrame lasts a frame and timed
    // waits count from the frame they start in.
    void BeginFrame() { frameOpen_ = true; }

    // One pass: every routine whose wait is over resumes, in the order they started. Routines
    // started during the pass wait for the next one; those of a destroyed component or object
    // are stopped without resuming.
    void Resume(const Time& time);

    size_t Count() const;                               // routines still running
    uint64_t ResumedCount() const { return resumed_; }  // resumes since creation (for the demo)

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        bool stopped;
        bool running;
        bool fresh;  // began waiting in this frame's updates: skipped by this frame's pass
    };
    bool Ready(Entry& entry, const Time& time);
    void Run(size_t index);
    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;
    void Compact();

    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    uint64_t resumed_ = 0;
    int depth_ = 0;           // > 0 while a routine runs; compaction waits for it
    bool frameOpen_ = false;  // a frame has begun and its pass has not run yet
};

}  // namespace bx
