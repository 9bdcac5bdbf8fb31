#include "app/runner.h"

#include "engine/core/log.h"

namespace app {

// The desktop front end plugs in here.
bool runWindow(const Options&, eng::Engine&, int&) {
  eng::Log::warning("this build has no desktop front end yet");
  return false;
}

}  // namespace app
