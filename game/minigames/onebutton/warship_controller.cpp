/*
 * Gives the shared tank-family code its ship data: kind() returns the row of flags and
 * engine-sound values, reactions() the shell's constants. Both refer to static objects, so the
 * references stay valid after the call.
 */
#include "game/minigames/onebutton/warship_controller.h"

#include "game/core/prefs_keys.h"

namespace game::onebutton {

namespace {
constexpr TankKind kWarShip = {
    .prefix = "WarShips_",
    .controlKey = key::WarShips_JoystickController,
    .chainsawEliminates = false,
    .devKeyEliminatesSeat1 = false,
    .eliminationDisablesOwnBox = true,
    .botAimsFirst = true,
    .onlyHumanTicksTutorial = false,
    .animatesWalk = false,
    .walkVolume = 0.15f,
    .humanWalkShots = 1,
    .botWalkShots = 1,
};
}  // namespace

const TankKind& WarShipController::kind() const { return kWarShip; }

const Shell::Reactions& WarShipCannon::reactions() const {
  static constexpr Reactions kReactions{"WarShips_", false};
  return kReactions;
}

}  // namespace game::onebutton
