// Instantiate's bookkeeping: originals mapped to copies, and refs to re-point.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace eng::detail {

struct CloneContext {
  struct Fixup {
    void* ref;
    const Object* target;
    RetargetFn fn;
  };
  std::unordered_map<const Object*, Object*> map;
  std::vector<Fixup> fixups;
};

}  // namespace eng::detail
