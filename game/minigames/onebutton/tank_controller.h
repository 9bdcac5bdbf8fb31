// The Tanks tank and the WarShips ship with their shells: the tank family as it stands, and
// its copy on water (the differences are their rows of the family's table).
#pragma once

#include "game/minigames/onebutton/tank_pawn.h"

namespace game::onebutton {

// Chainsaws take it out, and the developer key A takes out player 1's tank.
class TankController : public TankPawn {
  ENG_COMPONENT(TankController)

 public:
  static void registerMethods(eng::MethodTable& m) { TankPawn::registerMethods(m); }

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::Tank); }
};

class TankBullet : public Shell {
  ENG_COMPONENT(TankBullet)

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::Tank); }
  TankPawn* pawnOn(eng::GameObject& g) const override { return g.GetComponent<TankController>(); }
};

// Chainsaws mean nothing at sea, a sunk ship loses its own collider, and the bot turns a
// moment longer before it fires.
class WarShipController : public TankPawn {
  ENG_COMPONENT(WarShipController)

 public:
  static void registerMethods(eng::MethodTable& m) { TankPawn::registerMethods(m); }
  // The ship has no per-frame work of its own.
  void Update() override {}

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::WarShip); }
};

class WarShipCannon : public Shell {
  ENG_COMPONENT(WarShipCannon)

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::WarShip); }
  TankPawn* pawnOn(eng::GameObject& g) const override { return g.GetComponent<WarShipController>(); }
};

}  // namespace game::onebutton
