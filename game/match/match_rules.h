// The per-game data of the match controller, one table per concern, each with one row per
// game type: the pawn family and game-over flag, the seats each player count removes, the
// start cue and bots, the per-frame win rule, the time-out rule, the end sequence, the names
// and taunts. The controller's code is one loop over these; a game's branch stays code only
// where its behaviour differs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/game_type.h"

namespace game::match {

class GameController;

// ---- pawn families: which four references of the controller a game's seats are ----------------
enum class PawnFamily : uint8_t {
  Tank, Combat, WarShip, Sumo, KnockOut, Push, Reflex, Run, RunAway, Race, MotoCross,
  MonsterTrucks, Soccer, Steal, Chicken, Basketball, None,
};

using OverFlag = bool GameController::*;
using ScoreField = int GameController::*;
using ScoreFields = std::array<ScoreField, 4>;

// ---- identity: family, game-over flag, control kind, hat set ------------------------------------
struct GameRow {
  GameType type;
  PawnFamily family;
  OverFlag over;
  bool joystick;               // one on-screen joystick per player
  std::string_view hatFitter;  // the component on "_Scene" whose `checkHats` fits this game's hats
};

// ---- seats removed for 1, 2 and 3 players ---------------------------------------------------------
enum class ControlArray : uint8_t { TankObjects, SumoObjects, RunObjects };
enum class SeatOp : uint8_t {
  Hide,        // deactivate the control objects
  Dim,         // collider off, sprite white at the alpha: a bot's seat
  HideParent,  // deactivate the parent of the control object
  HideCar,     // deactivate the PushCars car of that index
};
struct SeatAction {
  SeatOp op;
  std::span<const int> indices;
  float alpha = 0;
};
struct SeatRow {
  GameType type;
  ControlArray array;
  std::array<std::span<const SeatAction>, 3> byPlayers;  // 1, 2 and 3 players
};

// ---- the start: cue on player 1's pawn at "GO", bots, dressing --------------------------------------
enum class StartExtra : uint8_t { None, RunCourse, ParkDestination };
enum class Dressing : uint8_t { None, Character, CombatCharacter };
struct StartRow {
  GameType type;
  std::string_view cue;      // pawn method played on player 1's pawn
  StartExtra extra;
  std::array<bool, 4> bots;  // seats whose "AI_" starts in a solo match
  bool botStateArgument;     // "AI_" takes the bot state 1
  Dressing dressing;
};

// ---- the rule tested every frame ---------------------------------------------------------------------
enum class FrameRule : uint8_t {
  None,
  LastStanding,  // L: the survivor's colour
  RunCourse,     // R: L, or "Draw" when nobody in play is left
  SumoRound,     // L, reported as the round's result
  Collect,       // when the completion test holds: H or F over the scores
};
enum class Completion : uint8_t { None, AllChickens, AllBalls, AnyScore, AllSeeds };
struct FrameRow {
  GameType type;
  FrameRule rule;
  Completion completion;
  bool firstScorer;  // F instead of H for a completion
  bool stopsClock;   // the clock stops right after a result
};

// ---- scores of the score games -----------------------------------------------------------------------
enum class ScoreLabels : uint8_t { None, Sumo, Reflex, Racing };
struct ScoreRow {
  GameType type;
  const ScoreFields* scores;  // null: the game keeps no score
  ScoreLabels labels;
  std::string_view caption;  // what the HUD's score panels count ("ROUNDS"); "" for none
};

// ---- the clock's time-out ------------------------------------------------------------------------------
enum class TimeoutRule : uint8_t { None, HighestScore, LastStanding, LastStandingPair, TwoSides };
struct TimeoutRow {
  GameType type;
  TimeoutRule rule;
  bool banner;       // "TIME IS UP!" slides down first
  GameType endsBy;   // whose end dispatcher is called
};

// ---- the end sequence of each dispatcher ------------------------------------------------------------------
// Differences from the common sequence, combined with |.
namespace EndDiff {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t ControlButtons = 1 << 0;  // the players' controls fade out first
inline constexpr uint8_t HaltRunners = 1 << 1;
inline constexpr uint8_t PushCars = 1 << 2;        // vibration, the losers' death animation
inline constexpr uint8_t ClockOffOnWin = 1 << 3;
inline constexpr uint8_t TwoBanners = 1 << 4;      // only "Blue", "Red" and "Draw" have a banner
inline constexpr uint8_t BasketballSound = 1 << 5;
}  // namespace EndDiff
struct EndRow {
  GameType type;
  std::string_view dispatcher;  // "sumoGameEnd"
  std::string_view routine;     // "sumoGameEndNum", started by name
  OverFlag over;
  std::string_view playedCounter;
  int gold;
  uint8_t differences;
};

// ---- names and taunts over the characters -------------------------------------------------------------
struct NamesRow {
  GameType type;
  PawnFamily names;         // whose characters carry the names
  bool soloNamesTwo;        // a solo match names players 1 and 2 only (one bot)
  PawnFamily taunts;        // None: no taunt shows
  bool dressPodium;         // the championship podium takes the jerseys
};

// ---- the Combat maps: the world-map object moves under the fixed start positions ----------------
struct CombatMap {
  std::string_view objects;  // the map's root object
  eng::Vector3 local;        // where it moves to
  std::string_view hidden[2];
  std::string_view extra;    // switched on for this map
};
// Map 1-6 (the caller checks the range).
const CombatMap& combatMapRow(int map);

// ---- lookups (the tables are indexed by the game type) ----
const GameRow& gameRow(GameType t);
const SeatRow& seatRow(GameType t);
const StartRow& startRow(GameType t);
const FrameRow& frameRow(GameType t);
const ScoreRow& scoreRow(GameType t);
const TimeoutRow& timeoutRow(GameType t);
const EndRow& endRow(GameType t);
const NamesRow& namesRow(GameType t);
// The game type whose end dispatcher ends a match of t ("Parking" ends as "Racing").
GameType endsThrough(GameType t);
// The game type of the end dispatcher called by that name, if it is one.
std::span<const EndRow> endRows();

}  // namespace game::match
