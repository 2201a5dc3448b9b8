#pragma once
// Mouse and touch presses in canvas units (1280x720 reference, origin top-left, y down): the
// window layer turns SDL mouse and finger events into these, so widgets and the on-screen controls
// treat both the same.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace bx {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    int64_t id = 0;  // -1 for the mouse, the finger id for touches
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // canvas units
    bool isTouch = false;
};

// Receivers of pointer events, asked from the top (last added, or highest priority) down; the
// first that takes an event stops it, so a dialog over a button keeps the click.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual int PointerPriority() const = 0;                // higher is asked first
    virtual bool OnPointer(const PointerEvent& event) = 0;  // true: taken
};

class PointerRouter {
public:
    static PointerRouter& Shared();
    void Add(PointerReceiver* receiver);
    void Remove(PointerReceiver* receiver);
    // Delivers to receivers by priority; true when one took it.
    bool Dispatch(const PointerEvent& event);
    bool lastWasTouch() const { return lastWasTouch_; }

private:
    std::vector<PointerReceiver*> receivers_;
    std::vector<PointerReceiver*> scratch_;
    bool lastWasTouch_ = false;
};

}  // namespace bx
