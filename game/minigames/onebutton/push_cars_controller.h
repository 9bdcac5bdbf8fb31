// PushCars: every press shoves the player's pusher, which shoves the player's car towards the
// finish line; the first car over "EndLine_" wins at once. Bots alternate taps and short holds.
#pragma once

#include "game/minigames/onebutton/pusher.h"

namespace game::onebutton {

// ---- the pusher, one per player ----
class PushCarsController : public Pusher {
  ENG_COMPONENT(PushCarsController)

 public:
  bool sumoActive = true;                  // nothing in PushCars clears it
  eng::Ref<eng::GameObject> thisPushCar;   // the player's car; the name floats over it

  static void registerMethods(eng::MethodTable& m);

  // ---- the button ----
  // One shove along the pusher's facing; the stop timer starts again.
  void moveTank() override;
  void stopTank() override;
  // Taps and short holds until the match is over.
  eng::Routine AI_();

  eng::GameObject& nameAnchor() override { return thisPushCar ? *thisPushCar : gameObject(); }

  // Developer keys: B and C press for the first two pushers.
  void Update() override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "PushCars_"; }
};

// ---- the car, one per player: reports the finish ----
class PushCarsController2 : public eng::Behaviour {
  ENG_COMPONENT(PushCarsController2)

 public:
  eng::Ref<match::GameController> GM;
  std::string thisPlayerColor;
  eng::Ref<eng::GameObject> thisPlayer;      // the pusher of that player
  eng::Ref<eng::GameObject> winnerTextObj;   // shown when this car wins

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game::onebutton
