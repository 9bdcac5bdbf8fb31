// The motocross bike: the racing car's laps with ten checkpoints, no parking and no pushes.
#pragma once

#include "game/minigames/joystick/car_pawn.h"

namespace game::joystick {

class MotoCrossController : public CarPawn {
  ENG_COMPONENT(MotoCrossController)

 public:
  MotoCrossController();
  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  const CarBotRow* botRow() const override;
};

}  // namespace game::joystick
