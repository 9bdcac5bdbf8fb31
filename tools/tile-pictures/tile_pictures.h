// The menu tiles' pictures: each game's match scene opened headless as a four-player launch
// from the menu would open it, left to play for a moment, drawn without its interface and
// written small as the tile's picture.
#pragma once

#include <string>

#include "game/core/game_type.h"

namespace tilepictures {

// ---- one picture ----
// Writes the picture of `type` to `folder`/<game type>.jpg; false (with why) when the scene
// is missing or the file cannot be written.
bool makePicture(GameType type, const std::string& folder, std::string& why);

// ---- every tile ----
// The pictures of every game a tile offers; the number of failures, each reported on stderr.
int makeAllPictures(const std::string& folder);

}  // namespace tilepictures
