// What every joystick pawn shares: the pawn frame moved by its seat's joystick keys in every
// physics step (the joystick step), the bots' direction fields and aims, and the bot wait.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/minigames/common/pawn.h"

namespace game::match {
class GameController;
}

namespace game::joystick {

// ---- bots (the level and the wait every pawn's bot shares) ----
using minigames::botLevel;
using minigames::botWait;

// ---- wrecks ----
// A piece that breaks off a wrecked pawn: a falling body of its own with a solid collider,
// gone after `seconds`.
void breakAway(eng::GameObject& piece, float seconds);

// ---- the joystick pawn ----
class JoystickPawn : public minigames::PawnFrame {
 public:
  eng::Ref<eng::GameObject> Joystick;  // the seat's joystick; unset: the pawn never moves
  float soccerPlayerForceFactor = 10;  // the force factor; bots overwrite it by level
  eng::Vector2 lastDirectionsFor_AI_Player_2, lastDirectionsFor_AI_Player_3, lastDirectionsFor_AI_Player_4;

  // The joystick step.
  void FixedUpdate() override;

  // The direction field of bot seat 2-4 (x is world x, y is world z); null for seat 1.
  eng::Vector2* botDirection(int seat);
  const eng::Vector2* botDirection(int seat) const;
  // A bot's aim: the seat's direction field and its colour's X and Y keys.
  void aimBot(eng::Vector2 groundAim);

 protected:
  // ---- variation points ----
  // Seats that run the bot step in a solo match.
  std::array<bool, 4> botStepSeats_ = {false, true, true, true};
  // Cars: once the game is over every seat of a solo match idles each step; the others then
  // leave their pawns as they were.
  bool soloIdlesWhenOver_ = false;
  // Something besides an unset joystick stops all driving (a wrecked truck).
  virtual bool drivingBlocked() const { return false; }

  // ---- the pieces of the step, for games that order them their own way ----
  // Drives along the stick while it is pressed and the game is not over, else idles.
  void humanDrive(const key::JoystickKeys& keys);
  // Push along d, face it, walk pose, and the walk-sound handshake on those keys.
  void drive(eng::Vector3 d, const key::JoystickKeys& walkKeys);
  void idle();
};

}  // namespace game::joystick
