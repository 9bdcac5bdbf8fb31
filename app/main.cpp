// partygame: the party game and the soccer game, in a window or headless.
#include <string>
#include <vector>

#include "app/runner.h"

int main(int argc, char** argv) { return app::start(std::vector<std::string>(argv + 1, argv + argc)); }
