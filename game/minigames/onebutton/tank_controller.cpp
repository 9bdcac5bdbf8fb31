/*
 * Holds the fixed data of the Tanks member: the tank's row of settings and the reactions of its
 * shell. Both accessors hand out references to constants, so callers share one copy that lives
 * throughout the program.
 */
#include "game/minigames/onebutton/tank_controller.h"

#include "game/core/prefs_keys.h"

namespace game::onebutton {

namespace {
constexpr TankKind kTank = {
    .prefix = "Tank_",
    .controlKey = key::Tanks_JoystickController,
    .chainsawEliminates = true,
    .devKeyEliminatesSeat1 = true,
    .eliminationDisablesOwnBox = false,
    .botAimsFirst = false,
    .onlyHumanTicksTutorial = false,
    .animatesWalk = false,
    .walkVolume = 0.5f,
    .humanWalkShots = 1,
    .botWalkShots = 1,
};
}  // namespace

const TankKind& TankController::kind() const { return kTank; }

const Shell::Reactions& TankBullet::reactions() const {
  static constexpr Reactions kReactions{"Tank_", true};
  return kReactions;
}

}  // namespace game::onebutton
