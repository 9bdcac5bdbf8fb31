/*
 * Builds readable type names for error messages and queues copied refs so they can be re-pointed
 * at the copies later.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/clone.h"

namespace eng::detail {

std::string typeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : t.name();
  std::free(d);
  if (out.rfind("eng::", 0) == 0) out.erase(0, 5);
  return out;
}

thread_local CloneContext* currentClone = nullptr;

void noteClonedRef(void* ref, const Object* target, RetargetFn fn) {
  // A target outside the clone map isn't queued, so that ref keeps its original target.
  if (currentClone && currentClone->map.count(target)) currentClone->fixups.push_back({ref, target, fn});
}

}  // namespace eng::detail
