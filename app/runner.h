// Runs the game: in a window when one can be opened, else headless on the fixed loop.
#pragma once

#include "app/options.h"

namespace eng {
class Engine;
}

namespace app {

// ---- running ----
int run(const Options& options);
// The fixed loop until quit, --until or --frames; returns the exit code.
int runHeadless(const Options& options, eng::Engine& engine);

// ---- the window (false when no display can be opened; it has said why) ----
bool runWindow(const Options& options, eng::Engine& engine, int& exitCode);

}  // namespace app
