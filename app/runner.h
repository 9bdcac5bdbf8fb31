// Runs the game: in a window when one can be opened, else headless on the fixed loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"

namespace eng {
class Engine;
}

namespace app {

// ---- running ----
// The whole program: options (errors and usage on standard error), then the run; returns
// the exit code (2 for anything refused before the run).
int start(const std::vector<std::string>& args);
// `watch`, when given, sees the running engine at the start of every frame (tests look at
// what the player is shown).
int run(const Options& options, const std::function<void(eng::Engine&)>& watch = {});
// The fixed loop until quit, --until or --frames; returns the exit code.
int runHeadless(const Options& options, eng::Engine& engine);

// ---- the window (false when no display can be opened; it has said why) ----
bool runWindow(const Options& options, eng::Engine& engine, int& exitCode);

}  // namespace app
