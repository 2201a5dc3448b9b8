#pragma once
// Routines: C++20 coroutines that wait between steps of a timed sequence.
//
//   bx::Routine Banner() {
//       Show();
//       co_await bx::WaitForSeconds{1.5f};   // scaled time: a time scale of 0 holds it
//       Hide();
//   }
//   StartRoutine(Banner());
//
// The world's Routines resume every waiting routine once per frame, in the order they started.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace bx {

class Component;
class Routines;

struct RoutineId {
    uint32_t value = 0;  // 0: no routine
    constexpr bool IsNull() const { return value == 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

enum class WaitKind : uint8_t {
    NextFrame,        // resume next frame
    ScaledSeconds,    // resume when that many scaled seconds have passed
    UnscaledSeconds,  // same in real time (ignores the time scale)
    Until,            // resume on the first frame the condition holds
    Routine,          // resume when another routine has finished
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::NextFrame;
        double remaining = 0;  // seconds, for the two timed waits
        std::function<bool()> condition;
        RoutineId waitFor;
        Routines* scheduler = nullptr;
        Component* owner = nullptr;

        // Coroutine frames come from free lists by size, so starting a routine in a fight reuses
        // the frame of one that finished instead of allocating.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a Routine inside another routine starts it and waits for it to finish.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;  // scaled seconds
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;  // unscaled seconds
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::UnscaledSeconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; keep captures small (a pointer or two) so the
// condition is stored without a heap allocation.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitForRoutine {
    RoutineId id;
    bool await_ready() const noexcept { return id.IsNull(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().waitFor = id;
    }
    void await_resume() const noexcept {}
};

}  // namespace bx
