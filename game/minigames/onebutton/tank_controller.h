// The Tanks tank and its shell: the tank family as it stands (Chainsaws eliminate it, and the
// developer key A takes out player 1's tank).
#pragma once

#include "game/minigames/onebutton/tank_pawn.h"

namespace game::onebutton {

class TankController : public TankPawn {
  ENG_COMPONENT(TankController)

 public:
  static void registerMethods(eng::MethodTable& m) { TankPawn::registerMethods(m); }

 protected:
  const TankKind& kind() const override;
};

class TankBullet : public Shell {
  ENG_COMPONENT(TankBullet)

 protected:
  const Reactions& reactions() const override;
  TankPawn* pawnOn(eng::GameObject& g) const override { return g.GetComponent<TankController>(); }
};

}  // namespace game::onebutton
