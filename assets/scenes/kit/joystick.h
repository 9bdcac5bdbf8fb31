// The on-screen joystick of one seat, as every joystick game's scene places it: a touch
// area with its base and knob, the stick key binding of the seat, and a frame naming the keys.
#pragma once

#include <array>

#include "engine/core/eng.h"

namespace game::joystick {
class TovelJoystick;
class JoystickPawn;
}  // namespace game::joystick
namespace game::match {
class GameController;
}

namespace assets {

// ---- sizes (UI units) ----
inline constexpr float kJoystickArea = 220;   // the touch area's side
inline constexpr float kJoystickThrow = 70;   // half-extent of the stick's box: full deflection
inline constexpr float kJoystickKnob = 80;  // at full throw still inside the ring

// ---- one seat ----
struct JoystickSeat {
  // "Joystick_<Colour>": its own sprite is the white rim, the one a dimmed or restored control
  // turns white at an alpha; the coloured base and the knob are its children.
  eng::GameObject* joystick = nullptr;
  eng::GameObject* caption = nullptr;   // the keys' names under it, a sibling
  game::joystick::TovelJoystick* widget = nullptr;
};
// Seat 1-4 under parent at `at`: the stick follows the seat's keys (W A S D, I J K L, the
// arrows, keypad 8 4 2 6), its game controller's left stick, a finger or the mouse.
JoystickSeat buildJoystick(eng::Transform& parent, int seat, eng::Vector2 at);
// The keys' caption shows and hides with its stick (a seat the set-up removes takes both),
// and stays where it is on screen, beside the stick rather than inside its frame.
void linkCaption(const JoystickSeat& seat);

// ---- the four seats of a joystick game ----
// "playerControlButtons" (empty: there are no buttons) and "JoystickCanvas", the controller's
// controls [0] and [1], both faded in at "GO"; a joystick in each seat's corner whose press
// and release call `moveTank` and `stopTank` on that seat's pawn, which gets the joystick as
// its `Joystick` and its control.
std::array<JoystickSeat, 4> buildJoystickControls(eng::Transform& ui, game::match::GameController& gc,
                                                  const std::array<game::joystick::JoystickPawn*, 4>& pawns);

}  // namespace assets
