#pragma once
// Counts heap allocations on this thread, to prove a per-frame path allocates nothing. Using it
// replaces the global operator new of the test program (a counting pass-through to malloc);
// sanitizer builds keep their own allocator, count nothing and such tests skip themselves.
namespace bx::test {

// False under AddressSanitizer: the count then stays 0.
bool CountingAllocations();
// Allocations made by this thread so far.
long ThreadAllocations();

}  // namespace bx::test
