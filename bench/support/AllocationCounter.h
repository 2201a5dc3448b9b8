#pragma once
// Every benchmark program counts heap allocations through a replaced global operator new, so a
// benchmark can report allocations per frame (the target in a fight is zero).
#include <cstdint>

namespace bench {

// Allocations made by this program so far.
uint64_t Allocations();

}  // namespace bench
