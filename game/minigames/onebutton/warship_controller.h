// The WarShips ship and its cannon shell: the tank family on water. Chainsaws mean nothing
// here, a sunk ship loses its own collider, and the bot turns a moment longer before it fires.
#pragma once

#include "game/minigames/onebutton/tank_pawn.h"

namespace game::onebutton {

class WarShipController : public TankPawn {
  ENG_COMPONENT(WarShipController)

 public:
  static void registerMethods(eng::MethodTable& m) { TankPawn::registerMethods(m); }
  // The ship has no per-frame work of its own.
  void Update() override {}

 protected:
  const TankKind& kind() const override;
};

class WarShipCannon : public Shell {
  ENG_COMPONENT(WarShipCannon)

 protected:
  const Reactions& reactions() const override;
  TankPawn* pawnOn(eng::GameObject& g) const override { return g.GetComponent<WarShipController>(); }
};

}  // namespace game::onebutton
