/*
 * Replaces the global new and delete operators with versions built on the C heap, counting as they
 * allocate. Each form of new ends in one helper that bumps a shared atomic counter, while the
 * deletes leave it alone, so the total only tells how many requests were made, not how much is
 * live. A caller measures a stretch of code by subtracting two readings; direct malloc calls are
 * not counted.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form of new and delete is replaced, so nothing the program frees goes back to an
// allocator other than the one that made it (the sanitizer's allocator aborts on that).
namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<long> gAllocations{0};

void* allocate(std::size_t n, std::size_t align = 0) noexcept {
  // Relaxed order is enough because the counter guards no other data; a request that then fails is
  // counted as well.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing forms would take for exhausted memory.
  if (n == 0) n = 1;
  // The default align of 0 lands here, as malloc already meets the default alignment.
  if (align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::malloc(n);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
  // 32 become 71 / 32 * 32 = 64.
  return std::aligned_alloc(align, (n + align - 1) / align * align);
}
void* allocateOrThrow(std::size_t n, std::size_t align = 0) {
  if (void* p = allocate(n, align)) return p;
  throw std::bad_alloc();
}
}  // namespace

long bench::allocations() { return gAllocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return allocateOrThrow(n); }
void* operator new[](std::size_t n) { return allocateOrThrow(n); }
// The nothrow forms skip the throwing wrapper and hand a null result to the caller.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}

// free takes null and memory from both malloc and aligned_alloc, so the deletes can ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
