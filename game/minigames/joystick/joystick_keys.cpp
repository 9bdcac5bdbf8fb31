/*
 * Maps seats, colours and joystick object names to the preference keys of one stick, and moves
 * values between those keys and plain structs. Every lookup ends in the seat number, so the key
 * table and the name table must both keep the order Blue, Red, Green, Yellow.
 */
#include "game/minigames/joystick/joystick_keys.h"

#include "engine/services/prefs/prefs.h"
#include "game/core/players.h"

namespace game::joystick {

using eng::Prefs;

namespace {
constexpr std::string_view kJoystickNames[kSeatCount] = {"Joystick_Blue", "Joystick_Red", "Joystick_Green",
                                                         "Joystick_Yellow"};
}  // namespace

const key::JoystickKeys* joystickKeysOfSeat(int seat) {
  if (seat < 1 || seat > kSeatCount) return nullptr;
  // Seats count from 1 and the table from 0: seat 3 reads entry 2, Green.
  return &key::joysticks[static_cast<size_t>(seat - 1)];
}

const key::JoystickKeys* joystickKeysOfColor(std::string_view colour) {
  auto c = colorFromName(colour);
  return c ? joystickKeysOfSeat(seatOf(*c)) : nullptr;
}

std::optional<int> seatOfJoystickName(std::string_view objectName) {
  for (int i = 0; i < kSeatCount; ++i)
    if (kJoystickNames[i] == objectName) return i + 1;
  return std::nullopt;
}

StickKeys readStickKeys(const key::JoystickKeys& keys) {
  return {{Prefs::GetFloat(keys.x), Prefs::GetFloat(keys.y)}, Prefs::GetInt(keys.isPressed) == 1,
          Prefs::GetInt(keys.walkSoundBool) == 1};
}

void writeStickAim(const key::JoystickKeys& keys, eng::Vector2 aim) {
  Prefs::SetFloat(keys.x, aim.x);
  Prefs::SetFloat(keys.y, aim.y);
}

void resetAllJoystickKeys() {
  for (const key::JoystickKeys& k : key::joysticks) {
    Prefs::SetFloat(k.x, 0);
    Prefs::SetFloat(k.y, 0);
    Prefs::SetInt(k.isPressed, 0);
    // Walk sound starts armed at 1, because a driving pawn starts its sound only on 1 and then
    // writes 0.
    Prefs::SetInt(k.walkSoundBool, 1);
  }
}

}  // namespace game::joystick
