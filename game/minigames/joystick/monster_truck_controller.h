// The monster truck: a race to the finish line (the first touch wins), checkpoints that only
// steer the bots, and chainsaws that wreck a truck into flying pieces; it comes back at its
// start 3 s later.
#pragma once

#include "game/minigames/joystick/car_pawn.h"

namespace game::joystick {

class MonsterTruckController : public CarPawn {
  ENG_COMPONENT(MonsterTruckController)

 public:
  eng::Vector3 crashedCarForceVector;

  MonsterTruckController();
  static void registerMethods(eng::MethodTable& m);

  // ---- the wreck ----
  void deadSteal();
  eng::Routine deadStealNum();
  void DestroyTank() override;      // out without the death pose; the body stays dynamic
  void resetSumoPlayer() override;  // back at the start pose, alive, with the start cue

  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  const CarBotRow* botRow() const override;
  void finishLine() override;
};

// The model child that breaks apart, its wheels, and the shadow.
inline constexpr const char* kTruckModel = "SR_Veh_MonsterTruck";
inline constexpr const char* kTruckWheels[4] = {"SR_Veh_MonsterTruck_Wheel_FL", "SR_Veh_MonsterTruck_Wheel_FR",
                                                "SR_Veh_MonsterTruck_Wheel_RL", "SR_Veh_MonsterTruck_Wheel_RR"};
inline constexpr eng::Vector3 kTruckShadowRest{0, 0.55f, 0};
inline constexpr float kWreckScale = 1.146734f;
inline constexpr float kWreckSeconds = 3;

}  // namespace game::joystick
