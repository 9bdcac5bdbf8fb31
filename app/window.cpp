#include "app/runner.h"

#include "engine/core/engine.h"
#include "engine/render/window.h"

namespace app {

bool runWindow(const Options&, eng::Engine& engine, int& exitCode) {
  auto window = eng::DesktopWindow::open(engine);
  if (!window) return false;
  exitCode = window->run();
  window.reset();
  engine.shutdown();
  return true;
}

}  // namespace app
