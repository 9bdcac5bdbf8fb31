// The joystick keys: each colour's stick, press and walk-sound entries of the preferences
// store, the blackboard between a seat's on-screen joystick (or its bot) and its pawn.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/prefs_keys.h"

namespace game::joystick {

// ---- which keys ----
// Seats 1-4 ("Blue" .. "Yellow"); null for anything else.
const key::JoystickKeys* joystickKeysOfSeat(int seat);
const key::JoystickKeys* joystickKeysOfColor(std::string_view colour);
// The seat whose joystick object this name is ("Joystick_Blue" .. "Joystick_Yellow").
std::optional<int> seatOfJoystickName(std::string_view objectName);

// ---- reading and writing ----
struct StickKeys {
  eng::Vector2 value;          // X key, Y key (world x and world z for the pawns)
  bool pressed = false;        // the pressed key reads exactly 1
  bool walkSoundArmed = false; // the walk-sound key reads 1
};
StickKeys readStickKeys(const key::JoystickKeys& keys);
// A bot's aim: the X and Y keys only.
void writeStickAim(const key::JoystickKeys& keys, eng::Vector2 aim);
// Centred, released and armed, for all four colours: a match scene starts from here so a
// stick held when the last scene ended drives nobody.
void resetAllJoystickKeys();

}  // namespace game::joystick
