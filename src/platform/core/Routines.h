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

    // One pass: every routine whose wait is over resumes, in the order they started. Routines
    // started during the pass wait for the next one.
    void Resume(const Time& time);

    size_t Count() const;            // routines still running
    uint64_t ResumedCount() const { return resumed_; }  // resumes since creation (for the demo)

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        bool stopped;
        bool running;
    };
    bool Ready(Entry& entry, const Time& time);
    void Run(size_t index);
    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;
    void Compact();

    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    uint64_t resumed_ = 0;
    int depth_ = 0;  // > 0 while a routine runs; compaction waits for it
};

}  // namespace bx
