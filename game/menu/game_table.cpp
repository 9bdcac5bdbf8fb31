/*
 * Answers the menu's questions about a game from two constant tables, one ordered by game id and
 * one by the numeric value of the game type. Lookups index straight into them instead of
 * searching, and compile-time checks hold the row order to that. Game types that arrive as text
 * are parsed first, and a text that is no type gives an empty result.
 */
#include "game/menu/game_table.h"

#include <array>

#include "engine/core/eng.h"
#include "game/core/prefs_keys.h"

namespace game::menu {

namespace {

using G = GameType;
// The array's length is fixed by kLastGameId; a forgotten row would be zero-filled at the end, and
// its id of 0 would fail the check below.
constexpr std::array<GameRow, kLastGameId> kRows = {{
    {1, "SUMOS", G::Sumos, 1.0f, "Sumo_Scale"},
    {2, "RUNNER", G::Run, 1.15f, "Run_Scale"},
    {3, "TANK", G::Tanks, 1.5f, "Tank_Scale"},
    {4, "PUSH", G::PushCars, 1.4f, "PushCar_Scale"},
    {5, "COMBAT", G::Combat, 1.5f, "Combat_Scale"},
    {6, "REFLEX", G::Reflex, 1.0f, "Reflex_Scale"},
    {7, "RACING", G::Racing, 1.0f, "Racing_Scale"},
    {8, "SOCCER", G::Soccer, 1.0f, "Soccer_Scale"},
    {9, "STEAL MONEY", G::Steal, 1.0f, "Steal_Scale"},
    {10, "GRAB CHICKEN", G::Chicken, 1.0f, "Chicken_Scale"},
    {11, "KNOCK OUT", G::KnockOut, 1.0f, "KnockOut_Scale"},
    {12, "RUN AWAY", G::RunAway, 1.0f, "RunAway_Scale"},
    {13, "BASKETBALL", G::Basketball, 1.0f, "Basketball_Scale"},
    {14, "MOTO CROSS", G::MotoCross, 1.0f, "MotoCross_Scale"},
    {15, "WAR SHIPS", G::WarShips, 1.0f, "WarShips_Scale"},
    {16, "MONSTER TRUCKS", G::MonsterTrucks, 1.0f, "MonsterTrucks_Scale"},
    {17, "CROSS STREET", G::Street, 1.0f, "Street_Scale"},
    {18, "CAMPING", G::Camping, 1.0f, "Camping_Scale"},
    {19, "RESCUE", G::WreckedShip, 1.0f, "WreckedShip_Scale"},
    {20, "PARKING", G::Parking, 1.0f, "Parking_Scale"},
    {21, "FARM", G::Seed, 1.0f, "Seed_Scale"},
}};

// Row i must hold id i + 1 and the type whose value is i: TANK sits at index 2 with id 3 and type
// value 2.
constexpr bool rowsFollowIds() {
  for (int i = 0; i < kLastGameId; ++i)
    if (kRows[i].id != i + kFirstGameId || static_cast<int>(kRows[i].type) != i) return false;
  return true;
}
static_assert(rowsFollowIds());

struct TypeEntry {
  G type;
  // Negative for a type without a label; infoLabelIndex turns that into nothing.
  int infoLabel;
  // Types may share a family: RunAway uses KnockOut's figures, and Street, Camping and Seed use
  // Sumo's.
  std::optional<FigureFamily> figures;
};
using F = FigureFamily;
// The labels follow the ids except that Tanks and Combat swap theirs, and WarShips and
// Basketball theirs.
constexpr std::array<TypeEntry, kGameTypeCount> kByType = {{
    {G::Sumos, 0, F::Sumo},
    {G::Run, 1, F::Run},
    {G::Tanks, 4, F::Tank},
    {G::PushCars, 3, F::PushCar},
    {G::Combat, 2, F::Combat},
    {G::Reflex, 5, F::Reflex},
    {G::Racing, 6, F::Racing},
    {G::Soccer, 7, F::Soccer},
    {G::Steal, 8, F::Steal},
    {G::Chicken, 9, F::Chicken},
    {G::KnockOut, 10, F::KnockOut},
    {G::RunAway, 11, F::KnockOut},
    {G::Basketball, 14, F::Basketball},
    {G::MotoCross, 13, F::MotoCross},
    {G::WarShips, 12, F::WarShips},
    {G::MonsterTrucks, 15, F::MonsterTrucks},
    {G::Street, 16, F::Sumo},
    {G::Camping, 17, F::Sumo},
    {G::WreckedShip, 18, F::WreckedShip},
    {G::Parking, 19, F::Reflex},
    {G::Seed, 20, F::Sumo},
    {G::Trucks, -1, std::nullopt},
}};

constexpr bool typesInEnumOrder() {
  for (int i = 0; i < kGameTypeCount; ++i)
    if (static_cast<int>(kByType[i].type) != i) return false;
  return true;
}
// Without this order entryOf and infoLabelIndex would quietly return another type's entry.
static_assert(typesInEnumOrder());

const TypeEntry* entryOf(std::string_view gameType) {
  auto t = gameTypeFromName(gameType);
  return t ? &kByType[static_cast<size_t>(*t)] : nullptr;
}

}  // namespace

std::span<const GameRow> gameRows() { return kRows; }

// Ids start at 1 and rows at 0, so id 21 reads index 20; ids 0 and 22 give null.
const GameRow* gameRow(int gameId) {
  if (gameId < kFirstGameId || gameId > kLastGameId) return nullptr;
  return &kRows[static_cast<size_t>(gameId - kFirstGameId)];
}

std::optional<GameType> storedGameType() { return gameTypeFromName(eng::Prefs::GetString(key::gameType)); }

// The index is not range-checked, so t must be a declared game type. Tanks gives 4, Trucks gives
// nothing.
std::optional<int> infoLabelIndex(GameType t) {
  int label = kByType[static_cast<size_t>(t)].infoLabel;
  return label < 0 ? std::nullopt : std::optional<int>(label);
}

// Nothing comes back in two cases: the text names no type, or the type has no figures, as with
// Trucks.
std::optional<FigureFamily> figureFamily(std::string_view gameType) {
  const TypeEntry* e = entryOf(gameType);
  return e ? e->figures : std::nullopt;
}

std::string tilePicturePath(GameType t) {
  std::string path = "tiles/";
  path += gameTypeName(t);
  path += ".jpg";
  return path;
}

}  // namespace game::menu
