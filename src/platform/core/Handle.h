#pragma once
// A weak reference to a scene object: a slot index and the generation of the object that had the
// slot. Resolving a handle of a destroyed object gives null, so callers never touch freed objects.
#include <cstdint>

namespace bx {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never used by a live object
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace bx
