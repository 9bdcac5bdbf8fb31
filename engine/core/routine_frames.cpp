// Free lists of coroutine frames by size class, one set per thread.
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/routine.h"

// Under AddressSanitizer a kept frame stays poisoned until it is taken again, so a routine
// used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PARTYGAME_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PARTYGAME_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PARTYGAME_POISON(p, n) ((void)(p), (void)(n))
#define PARTYGAME_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::detail {

namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept; larger ones go straight back

struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  long fromHeap = 0;
  ~FramePool() {
    for (std::size_t c = 0; c < kClasses; ++c)
      for (void* p : free[c]) {
        PARTYGAME_UNPOISON(p, c * kGrain);
        std::free(p);
      }
  }
};
thread_local FramePool pool;

std::size_t classOf(std::size_t n) { return (n + kGrain - 1) / kGrain; }
}  // namespace

void* takeRoutineFrame(std::size_t n) {
  const std::size_t c = classOf(n);
  if (c < kClasses && !pool.free[c].empty()) {
    void* p = pool.free[c].back();
    pool.free[c].pop_back();
    PARTYGAME_UNPOISON(p, c * kGrain);
    return p;
  }
  void* p = std::malloc(c < kClasses ? c * kGrain : n);
  if (!p) throw std::bad_alloc();
  ++pool.fromHeap;
  return p;
}

void giveRoutineFrame(void* p, std::size_t n) noexcept {
  const std::size_t c = classOf(n);
  if (c >= kClasses) {
    std::free(p);
    return;
  }
  try {
    pool.free[c].push_back(p);
    PARTYGAME_POISON(p, c * kGrain);
  } catch (...) {
    std::free(p);
  }
}

long routineFramesFromHeap() { return pool.fromHeap; }

}  // namespace eng::detail
