// The button-steered racer: a car driven forward while its drive is on (the left and right
// drive buttons switch it on, the stop button off), steered by an on-screen wheel, counting
// six checkpoints in order and reporting a lap at the finish line with all six taken.
#pragma once

#include <vector>

#include "game/minigames/common/pawn.h"

namespace eng {
class UISteeringWheel;
}

namespace game::joystick {

class RacingController : public minigames::PawnFrame {
  ENG_COMPONENT(RacingController)

 public:
  bool sumoActive = true;
  bool isPressed = false;          // drive on: a forward force every physics step
  eng::Vector3 lDirection;         // steering, in the pawn's own frame
  float quaRotateSpeed = 15;       // how fast the car model turns to the steering
  float angle = 0;                 // the wheel's last angle, whole degrees
  bool takeFirstSteerInput = false;
  eng::Ref<eng::UISteeringWheel> steeringWheelController;
  eng::Ref<eng::GameObject> thisCar;  // the model, turned toward the steering
  float defaultY = 0;              // the height the pawn is held at
  std::vector<bool> checkPoints;   // 0 .. 5 are used
  bool raceActive = true;

  static void registerMethods(eng::MethodTable& m);

  // ---- the drive buttons ----
  void goLeft();
  void goRight();
  void stopCar();
  // ---- the control button: press and release ----
  void moveTank() override;
  void stopTank() override;
  // ---- laps ----
  bool isAllCheckPointsTaken() const;
  // ---- sounds and rounds ----
  void scoreSumo() override;  // whatever the effects setting
  void playScoreRacing();
  void DestroyTank() override;
  void resetSumoPlayer() override;
  eng::Routine TankMoveSound() override;
  eng::Routine AI_();  // waits; the racer has no bot

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Race_"; }

 private:
  bool steers() const;  // only the four racer seats steer and turn their model
};

}  // namespace game::joystick
