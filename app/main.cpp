// partygame: the party game and the soccer game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "partygame: %s\n%s", error.c_str(), app::usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }
  return app::run(*options);
}
