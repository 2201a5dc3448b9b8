/*
 * Runs coroutines as timed sequences and recycles the memory of their frames. Start takes over a
 * frame and runs it to its first wait; after that, each Resume pass asks Ready about the waiting
 * entries and hands those that are due to Run. Stopped entries keep their place in the vector
 * until Compact removes them, which Start and Resume leave for when no routine is executing. Ids,
 * not pointers, identify an entry across a run, because the vector can grow meanwhile.
 */
#include "platform/core/Routines.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}
}  // namespace

namespace {
// Frames are rounded up to 64-byte classes; larger ones go to the heap as usual. Under the
// address sanitizer every frame is its own allocation, so misuse of a finished one is caught.
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB
// The link is stored in the unused frame's own memory, so the lists need no allocation.
struct FreeFrame {
    FreeFrame* next;
};
// One list per thread, so no locking is needed; a frame joins the list of the thread that frees
// it.
thread_local FreeFrame* g_freeFrames[kFrameClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

// Rounds up: 64 bytes is class 1, 65 is class 2, and 2049 is class 33, past the pooled range.
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGranule - 1) / kFrameGranule;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c == 0 || c > kFrameClasses) return ::operator new(size);
    if (FreeFrame* frame = g_freeFrames[c - 1]) {
        g_freeFrames[c - 1] = frame->next;
        return frame;
    }
    // Allocates the full class size, not just size, because a later frame of the same class may be
    // larger.
    return ::operator new(c* kFrameGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Must choose the same class and branch as operator new did for this size, or a frame would
    // enter a list of the wrong size.
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c == 0 || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = g_freeFrames[c - 1];
    g_freeFrames[c - 1] = free;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Returning normally lets the coroutine reach its final
        // suspend point, where Run sees it as done and frees it.
        throw;
    } catch (const std::exception& e) {
        engineLog().error("routine ended by an exception: {}", e.what());
    } catch (...) {
        engineLog().error("routine ended by an unknown exception");
    }
}

void Routine::await_suspend(Handle waiting) {
    Routines* scheduler = waiting.promise().scheduler;
    // The child runs at once to its first wait. If it finishes there, Start returns a null id,
    // which never counts as running, so the waiting routine is due at its next check.
    RoutineId child = scheduler ? scheduler->Start(waiting.promise().owner, std::move(*this)) : RoutineId{};
    waiting.promise().wait = WaitKind::Routine;
    waiting.promise().waitFor = child;
}

Routines::Routines() {
    entries_.reserve(64);
}

Routines::~Routines() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId Routines::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    handle.promise().owner = owner;
    RoutineId id{nextId_++};
    // Skips 0 when the counter wraps, since 0 means no routine.
    if (nextId_ == 0) nextId_ = 1;
    entries_.push_back(Entry{handle, owner, id, false, false, false});
    Run(entries_.size() - 1);
    // A start from inside a running routine must not erase entries, as Resume may be walking them
    // by index.
    if (depth_ == 0) Compact();
    return IsRunning(id) ? id : RoutineId{};
}

void Routines::Run(size_t index) {
    Routine::Handle handle = entries_[index].handle;
    RoutineId id = entries_[index].id;
    entries_[index].running = true;
    ++depth_;
    ++resumed_;
    handle.resume();
    --depth_;
    // The entry may have moved: routines started inside grow the vector.
    Entry* entry = FindEntry(id);
    // The entry is still there, because compaction is held off while depth_ > 0.
    entry->running = false;
    entry->fresh = frameOpen_;
    // A routine that stopped itself was only marked by Stop; its frame can be destroyed now that
    // it is suspended.
    if (handle.done() || entry->stopped) {
        handle.destroy();
        entry->handle = {};
        entry->stopped = true;
    }
}

bool Routines::Ready(Entry& entry, const Time& time) {
    auto& promise = entry.handle.promise();
    switch (promise.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            promise.remaining -= time.deltaTime;
            // The tolerance absorbs float rounding: 0.3 seconds in steps of 0.1 leaves about 7e-9,
            // which would otherwise cost a fourth frame.
            return promise.remaining <= 1e-6;
        case WaitKind::UnscaledSeconds:
            promise.remaining -= time.unscaledDeltaTime;
            return promise.remaining <= 1e-6;
        case WaitKind::Until:
            return promise.condition && promise.condition();
        case WaitKind::Routine:
            // A child's entry comes after its parent's, so when the child ends during a pass, the
            // parent resumes on the next one.
            return !IsRunning(promise.waitFor);
    }
    return true;
}

void Routines::Resume(const Time& time) {
    frameOpen_ = false;
    // Fixed before the loop, so routines started during the pass are not visited by it.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.running || !entry.handle) continue;
        // Destroyed this frame: the object goes at the end of it, its routines go now.
        if (entry.owner && (entry.owner->destroyed() || entry.owner->gameObject().destroyed())) {
            Stop(entry.id);
            continue;
        }
        if (entry.fresh) {
            // Skipped before Ready is called, so this frame's time is not taken off a wait that
            // began during it.
            entry.fresh = false;
            continue;
        }
        if (!Ready(entry, time)) continue;
        // Releases the finished condition and its captures before the routine goes on.
        entry.handle.promise().condition = nullptr;
        Run(i);
    }
    if (depth_ == 0) Compact();
}

// Unknown, finished or already stopped ids are ignored. A running routine is only marked, because
// a coroutine may be destroyed only while suspended.
void Routines::Stop(RoutineId id) {
    Entry* entry = FindEntry(id);
    if (!entry || entry->stopped) return;
    entry->stopped = true;
    if (!entry->running) {
        entry->handle.destroy();
        entry->handle = {};
    }
}

// A null owner matches the world-level routines.
void Routines::StopAll(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry.owner == owner && !entry.stopped) Stop(entry.id);
    }
}

void Routines::StopAll() {
    for (auto& entry : entries_) {
        if (!entry.stopped) Stop(entry.id);
    }
}

bool Routines::IsRunning(RoutineId id) const {
    const Entry* entry = FindEntry(id);
    return entry && !entry->stopped;
}

size_t Routines::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

Routines::Entry* Routines::FindEntry(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const Routines::Entry* Routines::FindEntry(RoutineId id) const {
    for (auto& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

// Keeps the remaining entries in start order, which is the order Resume follows. Running ones stay
// until Run has destroyed their frame.
void Routines::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

}  // namespace bx
