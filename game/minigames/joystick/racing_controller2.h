// The racing car of "Racing", "Parking" and "Trucks": laps of a course in Racing and Trucks;
// in Parking the spot that moves after every score, its twelve zones and the pushes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/core/game_type.h"
#include "game/minigames/joystick/car_pawn.h"
#include "game/minigames/joystick/whistle.h"

namespace game::joystick {

class RacingController2 : public WithWhistle<CarPawn> {
  ENG_COMPONENT(RacingController2)

 public:
  // ---- parking (only car 1's spot, gate and looks are used) ----
  std::array<bool, 12> parkedTrigger{};  // entry k-1: inside "parkedTrigger<k>"
  eng::Ref<eng::GameObject> parkHereObj;
  std::vector<eng::Ref<eng::GameObject>> possibleParkDestinations;
  bool canParkTriggerGaveScore = true;   // car 1's: a parking score is possible
  eng::Ref<eng::GameObject> ParkHereChildWhite, ParkHereChildGreen;
  bool canThisCarApplyForce = true;      // push cooldown
  float parkingCarHitForceFactor = 400;

  // ---- the family's copied members, which nothing of these games uses ----
  bool isStealGotMoney = false;
  eng::Ref<eng::GameObject> thisMoneyBag;
  std::vector<eng::Ref<eng::GameObject>> parkHereObjs;  // their materials blink in parkHereSignNum
  std::shared_ptr<eng::AudioClip> coinSpending;

  RacingController2();
  static void registerMethods(eng::MethodTable& m);

  // ---- leftovers: present and callable by name (the whistle's too), never called here ----
  void deadSteal();
  eng::Routine deadStealNum();
  eng::Routine sendDataToRealPositions();
  eng::Routine parkHereSignNum();

  // ---- the parking spot ----
  void startParkDestination();
  eng::Routine startParkDestinationNum();
  void findNextParkingDestinationStart();
  void findNextParkingDestination();
  void parkTriggerGaveScoreReset();
  eng::Routine parkTriggerGaveScoreResetNum();
  eng::Routine canThisCarApplyForceNum();
  // All twelve zones hold the car.
  bool isParked() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  bool lapsCount() const override;
  const CarBotRow* botRow() const override;

 private:
  bool inGame(GameType type) const;
  RacingController2* firstCar() const;
  void moveSpotTo(size_t destination);
  void push(eng::Rigidbody* body, float force);
};

}  // namespace game::joystick
