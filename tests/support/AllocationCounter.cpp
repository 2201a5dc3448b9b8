/*
 * Replaces the global operator new and delete, so that each allocation made through new adds one
 * to a counter of the calling thread. Frees are not subtracted: compare two readings to measure a
 * stretch of code.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BX_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BX_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef BX_COUNT_ALLOCATIONS
#define BX_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local long g_allocations = 0;
}

namespace bx::test {
bool CountingAllocations() {
    return BX_COUNT_ALLOCATIONS != 0;
}
long ThreadAllocations() {
    return g_allocations;
}
}  // namespace bx::test

#if BX_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like running out of memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Counted once, by the single-object form.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
