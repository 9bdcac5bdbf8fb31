/*
 * Keeps one row per game type and answers lookups by type, name or tile id from it. Lookups by
 * type and by id compute the row instead of searching, which works only while the rows follow the
 * enum and the ids run upwards from the first one; a compile-time check holds the table to both.
 * Lookup by name walks the rows.
 */
#include "game/core/game_type.h"

#include <array>

#include "game/core/prefs_keys.h"

namespace {
using G = GameType;
// The size comes from the enum, so a type added before Trucks without its row leaves an empty last
// row, which the assert below rejects.
constexpr std::array<GameTypeInfo, kGameTypeCount> kTypes = {{
    {G::Sumos, "Sumos", 1, key::sumoPlayedCount},
    {G::Run, "Run", 2, key::runPlayedCount},
    {G::Tanks, "Tanks", 3, key::tanksPlayedCount},
    {G::PushCars, "PushCars", 4, key::pushCarsPlayedCount},
    {G::Combat, "Combat", 5, key::combatPlayedCount},
    {G::Reflex, "Reflex", 6, key::reflexPlayedCount},
    {G::Racing, "Racing", 7, key::racingPlayedCount},
    {G::Soccer, "Soccer", 8, key::soccerPlayedCount},
    {G::Steal, "Steal", 9, key::stealMoneyPlayedCount},
    {G::Chicken, "Chicken", 10, key::chickenPlayedCount},
    {G::KnockOut, "KnockOut", 11, key::knockOutPlayedCount},
    {G::RunAway, "RunAway", 12, key::runAwayPlayedCount},
    {G::Basketball, "Basketball", 13, key::basketballPlayedCount},
    {G::MotoCross, "MotoCross", 14, key::motoCrossPlayedCount},
    {G::WarShips, "WarShips", 15, key::warShipPlayedCount},
    {G::MonsterTrucks, "MonsterTrucks", 16, key::monsterTrucksPlayedCount},
    {G::Street, "Street", 17, key::streetPlayedCount},
    {G::Camping, "Camping", 18, key::campingPlayedCount},
    {G::WreckedShip, "WreckedShip", 19, key::wreckedShipPlayedCount},
    {G::Parking, "Parking", 20, key::parkingPlayedCount},
    {G::Seed, "Seed", 21, key::seedPlayedCount},
    {G::Trucks, "Trucks", 0, key::trucksPlayedCount},
}};

// The table is indexed by the enum; keep the two in step.
constexpr bool tableMatchesEnum() {
  // A row out of enum order would make gameTypeInfo return another game's data.
  for (int i = 0; i < kGameTypeCount; ++i)
    if (static_cast<int>(kTypes[i].type) != i) return false;
  // Covers rows 0 to 20 with ids 1 to 21; Trucks, row 21 with id 0, lies outside the loop.
  for (int i = 0; i < kLastGameId; ++i)
    if (kTypes[i].id != i + kFirstGameId) return false;
  return true;
}
static_assert(tableMatchesEnum());
}  // namespace

std::span<const GameTypeInfo> allGameTypes() { return kTypes; }

// There is no range check, so the argument must be a declared enumerator.
const GameTypeInfo& gameTypeInfo(GameType t) { return kTypes[static_cast<size_t>(t)]; }

std::string_view gameTypeName(GameType t) { return gameTypeInfo(t).name; }

std::optional<GameType> gameTypeFromName(std::string_view name) {
  for (const auto& info : kTypes)
    if (info.name == name) return info.type;
  return std::nullopt;
}

std::optional<GameType> gameTypeForId(int gameId) {
  // Rejecting ids below 1 also keeps 0, the id of Trucks, from becoming row -1.
  if (gameId < kFirstGameId || gameId > kLastGameId) return std::nullopt;
  // Id 8 gives row 7, Soccer.
  return kTypes[static_cast<size_t>(gameId - kFirstGameId)].type;
}

int gameIdOf(GameType t) { return gameTypeInfo(t).id; }
