/*
 * Keeps the place a joystick pawn comes back to: its start position until the first elimination,
 * then wherever it last went down.
 */
#include "game/minigames/joystick/respawn_pawn.h"

#include "engine/media/audio.h"

namespace game::joystick {

RespawnPawn::RespawnPawn() { walkStep_.needsHold = false; }

void RespawnPawn::registerMethods(eng::MethodTable& m) {
  JoystickPawn::registerMethods(m);
  registerWhistle(m);
}

void RespawnPawn::Start() {
  JoystickPawn::Start();
  SumoLastPosition = SumoStartPosition;
}

void RespawnPawn::DestroyTank() {
  const bool wasIn = aliveFlag();
  JoystickPawn::DestroyTank();
  // Comparing the flag before and after keeps the stored place unchanged when the base call did
  // not put the pawn out.
  if (wasIn && !aliveFlag()) SumoLastPosition = transform().position();
}

void RespawnPawn::resetPose() {
  transform().setPosition(SumoLastPosition);
  transform().setRotation(SumoStartRotation);
}

}  // namespace game::joystick
