#include "platform/input/Pointer.h"

#include <algorithm>

namespace bx {

PointerRouter& PointerRouter::Shared() {
    static PointerRouter router;
    return router;
}

void PointerRouter::Add(PointerReceiver* receiver) {
    if (receiver && std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end())
        receivers_.push_back(receiver);
}

void PointerRouter::Remove(PointerReceiver* receiver) {
    std::erase(receivers_, receiver);
}

bool PointerRouter::Dispatch(const PointerEvent& event) {
    lastWasTouch_ = event.isTouch;
    // A receiver may add or remove receivers while handling: work on a copy. Insertion sort keeps
    // equal priorities in the order added and, unlike stable_sort, needs no temporary buffer.
    scratch_.assign(receivers_.begin(), receivers_.end());
    for (size_t i = 1; i < scratch_.size(); ++i) {
        PointerReceiver* r = scratch_[i];
        size_t j = i;
        for (; j > 0 && scratch_[j - 1]->PointerPriority() < r->PointerPriority(); --j)
            scratch_[j] = scratch_[j - 1];
        scratch_[j] = r;
    }
    for (PointerReceiver* r : scratch_) {
        if (std::find(receivers_.begin(), receivers_.end(), r) == receivers_.end()) continue;
        if (r->OnPointer(event)) return true;
    }
    return false;
}

}  // namespace bx
