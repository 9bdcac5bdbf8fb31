// The menu's tables per game: the tile's title, preview and preview light by game id, the
// information label and the player-count figures by game type.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/core/game_type.h"
#include "game/menu/menu_controller.h"

namespace game::menu {

// ---- by game id (1-21) ----
struct GameRow {
  int id;
  std::string_view title;
  GameType type;
  float lightIntensity;
  std::string_view preview;  // the object placed at the origin on the game page
};
std::span<const GameRow> gameRows();
const GameRow* gameRow(int gameId);
// Previews parked at (100, 0, 0) when hidden: the first eight rows; the rest go to 5000.
inline constexpr int kNearParkedPreviews = 8;

// ---- tile pictures (made by the tile-pictures tool from each game's match scene) ----
inline constexpr int kTilePictureWidth = 140;
inline constexpr int kTilePictureHeight = 96;
// The picture's file under assets/: "tiles/<game type>.jpg" (a JPEG decodes quickly enough
// for the menu's load).
std::string tilePicturePath(GameType t);

// ---- by game type ----
// The stored "gameType", parsed: nothing for a text that is no game type.
std::optional<GameType> storedGameType();
// Index into gameInfoLabels; nothing for a type without a label ("Trucks").
std::optional<int> infoLabelIndex(GameType t);
// The figures the player-count panel shows; nothing for a type without figures.
std::optional<FigureFamily> figureFamily(std::string_view gameType);

}  // namespace game::menu
