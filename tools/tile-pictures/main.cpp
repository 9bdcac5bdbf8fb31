// tile-pictures [FOLDER]: draws every menu tile's picture from its game's match scene into
// FOLDER (default assets/tiles). scripts/tile-pictures builds and runs it.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/media/assets.h"
#include "tools/tile-pictures/tile_pictures.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: tile-pictures [FOLDER]\n");
    return 2;
  }
  eng::Log::setPrintLevel(eng::LogLevel::Error);
  const std::string folder = argc == 2 ? argv[1] : eng::assetPath("tiles");
  return tilepictures::makeAllPictures(folder) == 0 ? 0 : 1;
}
