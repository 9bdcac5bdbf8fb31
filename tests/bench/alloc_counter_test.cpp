// The benchmarks' allocation counter stands in for every form of new and delete.
#include "bench/alloc_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {

struct alignas(64) Wide {
  char bytes[64];
};

// Each form is made and given back through its own delete: a form left out goes to the
// library's allocator and frees into ours (the sanitizer build aborts on that), or is not counted.
TEST(AllocCounter, EveryFormOfNewIsCountedAndFreedByItsDelete) {
  struct Case {
    const char* form;
    std::function<void*()> make;
    std::function<void(void*)> free;
  };
  const Case cases[] = {
      {"new", [] { return new int(1); }, [](void* p) { delete static_cast<int*>(p); }},
      {"new[]", [] { return new int[3]; }, [](void* p) { delete[] static_cast<int*>(p); }},
      {"nothrow new", [] { return new (std::nothrow) int(1); }, [](void* p) { delete static_cast<int*>(p); }},
      {"nothrow new[]", [] { return new (std::nothrow) int[3]; }, [](void* p) { delete[] static_cast<int*>(p); }},
      {"aligned new", [] { return new Wide; }, [](void* p) { delete static_cast<Wide*>(p); }},
      {"aligned new[]", [] { return new Wide[2]; }, [](void* p) { delete[] static_cast<Wide*>(p); }},
      {"aligned nothrow new", [] { return new (std::nothrow) Wide; }, [](void* p) { delete static_cast<Wide*>(p); }},
      {"aligned nothrow new[]", [] { return new (std::nothrow) Wide[2]; },
       [](void* p) { delete[] static_cast<Wide*>(p); }},
      {"nothrow operator new", [] { return ::operator new(24, std::nothrow); },
       [](void* p) { ::operator delete(p, std::nothrow); }},
      {"aligned nothrow operator new", [] { return ::operator new(24, std::align_val_t{128}, std::nothrow); },
       [](void* p) { ::operator delete(p, std::align_val_t{128}, std::nothrow); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const long before = bench::allocations();
    void* p = c.make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(bench::allocations(), before + 1);
    c.free(p);
  }
}

TEST(AllocCounter, AlignedFormsKeepTheirAlignment) {
  auto wide = std::make_unique<Wide[]>(3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
  void* p = ::operator new(1, std::align_val_t{256});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 256, 0u);
  ::operator delete(p, std::align_val_t{256});
}

}  // namespace
