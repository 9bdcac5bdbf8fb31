// The hat components on "_Scene", one per hat set, each a set of data on the one mechanism
// (hat_set.h). The match controller calls `checkHats` by name on the one its game type names.
#pragma once

#include "engine/core/eng.h"
#include "game/cosmetics/hat_set.h"

namespace game::match {
class GameController;
}

namespace game::cosmetics {

// ---- what every hat component holds and does ----
class HatSetComponent : public eng::Behaviour {
 public:
  eng::Ref<match::GameController> GC;  // the controller on "_Scene", once a branch runs
  HatTemplates hatsSource;             // the objects tagged "Hats_", once a branch runs

  // Records the hats of players 2-4, fits every player's hat on the character and the podium
  // figure, and hides "EndGamePanel". Runs once, as the controller's creation step ends.
  void checkHats();

  static void registerMethods(eng::MethodTable& m);
  bool wantsFrameCalls() const override { return false; }

 protected:
  explicit HatSetComponent(const HatSet<match::GameController>& set) : set_(&set) {}

 private:
  const HatSet<match::GameController>* set_;
};

// ---- hat set 1: Chicken, Basketball, Combat, KnockOut ----
class inGameCustomizationHats final : public HatSetComponent {
  ENG_COMPONENT(inGameCustomizationHats)
  inGameCustomizationHats();
};

// ---- hat set 2: MonsterTrucks, MotoCross, PushCars, Racing ----
// The controller runs it for Parking and Trucks too; with no branch of theirs they get no hats.
class inGameCustomizationHats_2 final : public HatSetComponent {
  ENG_COMPONENT(inGameCustomizationHats_2)
  inGameCustomizationHats_2();
};

// ---- hat set 3: Reflex, Run, RunAway, Soccer ----
class inGameCustomizationHats_3 final : public HatSetComponent {
  ENG_COMPONENT(inGameCustomizationHats_3)
  inGameCustomizationHats_3();
};

// ---- hat set 4: Steal with Street, Camping, WreckedShip and Seed; Sumos; Tanks; WarShips ----
class inGameCustomizationHats_4 final : public HatSetComponent {
  ENG_COMPONENT(inGameCustomizationHats_4)
  inGameCustomizationHats_4();
};

}  // namespace game::cosmetics
