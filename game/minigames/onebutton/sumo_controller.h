// The Sumos wrestler: the spin-and-charge pawn on the ring, and its bot.
#pragma once

#include "game/minigames/common/pawn.h"

namespace game::onebutton {

class SumoController : public minigames::PawnFrame {
  ENG_COMPONENT(SumoController)

 public:
  bool sumoActive = true;  // in the round

  SumoController() {
    SumoForwardSpeed = 10;
    SumoRotationSpeed = {0, 75, 0};
    sumoGuyScale = {2.5f, 2.5f, 2.5f};
  }

  static void registerMethods(eng::MethodTable& m);

  // Spins 0.6 to 1.25 s, then charges until a stop flag releases it (which starts it again).
  eng::Routine AI_();

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Sumo_"; }
};

// The bot's charge force by bot level: hard bots push harder, all wait alike.
inline constexpr float kSumoBotForce[3] = {45, 50, 55};

}  // namespace game::onebutton
