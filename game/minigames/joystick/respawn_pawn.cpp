#include "game/minigames/joystick/respawn_pawn.h"

#include "engine/media/audio.h"

namespace game::joystick {

RespawnPawn::RespawnPawn() { walkStep_.needsHold = false; }

void RespawnPawn::registerMethods(eng::MethodTable& m) {
  JoystickPawn::registerMethods(m);
  m.method("scoreSoccerWistle", &RespawnPawn::scoreSoccerWistle)
      .method("scoreSoccerWistleEnd", &RespawnPawn::scoreSoccerWistleEnd)
      .method("scoreGoalNet", &RespawnPawn::scoreGoalNet);
}

void RespawnPawn::scoreSoccerWistle() { playIfOn(scoreSoccerWistleSound, 1); }
void RespawnPawn::scoreSoccerWistleEnd() { playIfOn(scoreSoccerWistleEndSound, 1); }
void RespawnPawn::scoreGoalNet() { playIfOn(scoreGoalNetSound, 2.5f); }

void RespawnPawn::Start() {
  JoystickPawn::Start();
  SumoLastPosition = SumoStartPosition;
}

void RespawnPawn::DestroyTank() {
  const bool wasIn = aliveFlag();
  JoystickPawn::DestroyTank();
  if (wasIn && !aliveFlag()) SumoLastPosition = transform().position();
}

void RespawnPawn::resetPose() {
  transform().setPosition(SumoLastPosition);
  transform().setRotation(SumoStartRotation);
}

}  // namespace game::joystick
