// What the RunAway, Chicken and Basketball pawns share on top of the joystick step: the place
// where the pawn last went down (`SumoLastPosition`, where a reset brings it back), the dead
// flag of a death that ends its driving, a walk loop that runs while the stick drives, and the
// soccer family's whistle and net sounds (whistle.h) that these pawns keep.
#pragma once

#include <memory>

#include "game/minigames/joystick/joystick_pawn.h"
#include "game/minigames/joystick/whistle.h"

namespace game::joystick {

class RespawnPawn : public WithWhistle<JoystickPawn> {
 public:
  eng::Vector3 SumoLastPosition;  // where the pawn was last eliminated
  bool isStealDead = false;       // a death that stops the driving

  RespawnPawn();
  static void registerMethods(eng::MethodTable& m);

  // The frame's elimination, then the place is kept.
  void DestroyTank() override;
  void Start() override;
  // These games have no stop flags.
  void OnTriggerEnter(eng::Collider&) override {}

 protected:
  // Back where it went down, facing as it started.
  void resetPose() override;
};

}  // namespace game::joystick
