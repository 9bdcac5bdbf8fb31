// Chicken: players catch the chickens of a yard by running into them and drop them into the
// boats, a point for the colour of each boat. The chickens run from a chaser who comes close
// facing them and turn away from the yard's walls. One class on the players and the chickens.
#pragma once

#include <vector>

#include "game/minigames/joystick/carry_pawn.h"

namespace game::joystick {

class ChickenController : public CarryPawn {
  ENG_COMPONENT(ChickenController)

 public:
  std::vector<eng::Ref<eng::GameObject>> Chickens_;             // every chicken at the start
  std::vector<eng::Ref<eng::GameObject>> chickenReleasePoints;  // one per boat: Blue, Red, Green, Yellow

  ChickenController();
  static void registerMethods(eng::MethodTable& m);

  // Throws a new chicken from the boat's release point into the boat of that colour.
  void releaseChicken(std::string chickenColor) override;

  std::vector<eng::Ref<eng::GameObject>>& takeables() override { return Chickens_; }
  const std::vector<eng::Ref<eng::GameObject>>& releasePoints() const override { return chickenReleasePoints; }

 protected:
  void onGrab() override;
};

}  // namespace game::joystick
