// The mini-game types: the names that select every per-game branch and name each
// game's scene, the menu tile id of each, and the counter a finished match raises.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// ---- game types (in tile order; Trucks has no tile) ----
enum class GameType : uint8_t {
  Sumos, Run, Tanks, PushCars, Combat, Reflex, Racing, Soccer, Steal, Chicken, KnockOut,
  RunAway, Basketball, MotoCross, WarShips, MonsterTrucks, Street, Camping, WreckedShip,
  Parking, Seed, Trucks,
};
inline constexpr int kGameTypeCount = static_cast<int>(GameType::Trucks) + 1;
inline constexpr int kFirstGameId = 1;
inline constexpr int kLastGameId = static_cast<int>(GameType::Seed) + kFirstGameId;

struct GameTypeInfo {
  GameType type;
  std::string_view name;            // also the scene name
  int id;                           // menu tile 1-21; 0 for a type no tile offers
  std::string_view playedCountKey;  // raised by a counted game of this type
};

// ---- lookups ----
std::span<const GameTypeInfo> allGameTypes();
const GameTypeInfo& gameTypeInfo(GameType t);
std::string_view gameTypeName(GameType t);
// Exact, case-sensitive match; anything else is not a game type.
std::optional<GameType> gameTypeFromName(std::string_view name);
std::optional<GameType> gameTypeForId(int gameId);
// 0 when no menu tile offers the type.
int gameIdOf(GameType t);
