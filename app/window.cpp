#include "app/runner.h"

#include "engine/core/engine.h"
#include "engine/render/window.h"

namespace app {

bool runWindow(const Options&, eng::Engine& engine, int& exitCode) {
  eng::DesktopWindow::Failure failure;
  auto window = eng::DesktopWindow::open(engine, {}, &failure);
  if (failure == eng::DesktopWindow::Failure::NoOpenGL) {
    exitCode = 1;  // a display that cannot draw: the reason, naming the library, is logged
    return true;
  }
  if (!window) return false;
  exitCode = window->run();
  window.reset();
  engine.shutdown();
  return true;
}

}  // namespace app
