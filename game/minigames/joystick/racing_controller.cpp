/*
 * Drives the racing pawn by buttons and a steering wheel, and counts its laps. Input sets
 * isPressed and lDirection, FixedUpdate turns them into force, velocity and the model's rotation,
 * and LateUpdate holds the pawn itself at a fixed facing. The steering maths relies on that
 * facing. Checkpoint triggers fill an ordered list that the finish line tests and clears. While
 * sumoActive is false, driving, the fixed facing and the control button are all suspended.
 */
#include "game/minigames/joystick/racing_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "engine/ui/steering_wheel.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/car_pawn.h"

namespace game::joystick {

using eng::Vector3;

namespace {
constexpr int kCheckpoints = 6;
}  // namespace

void RacingController::registerMethods(eng::MethodTable& m) {
  PawnFrame::registerMethods(m);
  m.method("goLeft", &RacingController::goLeft)
      .method("goRight", &RacingController::goRight)
      .method("stopCar", &RacingController::stopCar)
      .method("playScoreRacing", &RacingController::playScoreRacing);
  m.routine("AI_", &RacingController::AI_);
}

bool RacingController::gameOver() const { return GM && GM->racingGameOver; }

bool RacingController::steers() const { return seat().has_value(); }

void RacingController::Start() {
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
}

// ---- drive buttons ----

void RacingController::goLeft() {
  isPressed = true;
  // The pawn faces world -z, so its left is world +x and its right is -x.
  lDirection.x = 1;
}
void RacingController::goRight() {
  isPressed = true;
  lDirection.x = -1;
}
void RacingController::stopCar() {
  // A zero direction also stops the turning below, so the model keeps the heading it had.
  lDirection = Vector3::zero();
  isPressed = false;
}

// ---- the control button: no tutorial, the plain click ----

void RacingController::moveTank() {
  if (!sumoActive) return;
  // Has to be false before the sound routine starts, because that routine ends at once while
  // rotateAvailable is true.
  rotateAvailable = false;
  rotateDirection = !rotateDirection;
  if (GM) GM->playGameClick();
  StartCoroutine("TankMoveSound");
}

void RacingController::stopTank() {
  if (!sumoActive) return;
  rotateAvailable = true;
  releaseBody();
  StopCoroutine("TankMoveSound");
}

eng::Routine RacingController::TankMoveSound() {
  if (!sumoActive || rotateAvailable) co_return;
  if (st && sumoWalkSound) st->PlayOneShot(sumoWalkSound, 1);
  // Waits for the clip's length so that repeats do not overlap. Without a clip, 0.1 s keeps the
  // loop from restarting at once.
  co_await eng::Wait(sumoWalkSound ? sumoWalkSound->length() : 0.1f);
  StartCoroutine("TankMoveSound");
}

// Bots do nothing here: the routine ends after one frame, yet the name stays registered for code
// that starts it.
eng::Routine RacingController::AI_() { co_await eng::NextFrame(); }

// ---- every physics step ----

void RacingController::FixedUpdate() {
  if (!sumoActive || !m_Rigidbody) return;
  const float dt = eng::Time::fixedDeltaTime();
  if (isPressed) m_Rigidbody->AddForce(transform().forward() * SumoForwardSpeed);
  if (!steers()) return;
  if (steeringWheelController && steeringWheelController->isHeld()) {
    angle = static_cast<float>(steeringWheelController->wholeDegrees());
    const float r = angle * eng::Mathf::Deg2Rad;
    // With the pawn turned by 180 degrees, the conversion flips both axes: wheel angle 0 gives (0,
    // 0, -1), straight ahead, and 90 gives (-1, 0, 0), the pawn's right. The result is then used
    // as a world direction.
    lDirection = transform().InverseTransformDirection({std::sin(r), 0, std::cos(r)});
    // Replaces the velocity outright, so the car follows the wheel without drifting. The factor dt
    // scales the speed down: at a step of 0.02 s, a SumoForwardSpeed of 500 gives a velocity of
    // 10.
    m_Rigidbody->setVelocity(lDirection * SumoForwardSpeed * dt);
    takeFirstSteerInput = true;
  }
  // Until the wheel has been held once, the model keeps its scene rotation, even when the left or
  // right button is pressed.
  if (takeFirstSteerInput && thisCar) {
    const Vector3 look{lDirection.x, 0, lDirection.z};
    if (look.sqrMagnitude() > 0) {
      eng::Transform& model = thisCar->transform();
      // Covers a share of the remaining turn in each step, so the model swings quickly at first
      // and then settles.
      model.setRotation(eng::Quaternion::Lerp(model.rotation(), eng::Quaternion::LookRotation(look), dt * quaRotateSpeed));
    }
  }
}

// ---- every frame ----

void RacingController::Update() {
  const std::string& name = gameObject().name;
  if (name == "Race_1" && eng::Input::GetDevKeyDown(eng::KeyCode::U))
    eng::Log::info(isAllCheckPointsTaken() ? "all checkpoints taken" : "checkpoints missing");
  struct DevKey {
    const char* pawn;
    eng::KeyCode key;
  };
  for (const DevKey& k : {DevKey{"Sumo_1", eng::KeyCode::B}, DevKey{"Sumo_2", eng::KeyCode::C}}) {
    if (name != k.pawn) continue;
    if (eng::Input::GetDevKeyDown(k.key)) moveTank();
    if (eng::Input::GetDevKeyUp(k.key)) stopTank();
  }
  const Vector3 p = transform().position();
  // Height is written back in every frame, so neither bumps nor gravity can lift or sink the car
  // for long.
  transform().setPosition({p.x, defaultY, p.z});
}

void RacingController::LateUpdate() {
  // The pawn always faces world -z; only its model shows the steering.
  if (sumoActive) transform().setRotation(eng::Quaternion::Euler({0, 180, 0}));
}

// ---- laps ----

bool RacingController::isAllCheckPointsTaken() const {
  // A list shorter than six never counts as complete, and the test keeps the range below inside
  // the vector.
  if (checkPoints.size() < kCheckpoints) return false;
  return std::all_of(checkPoints.begin(), checkPoints.begin() + kCheckpoints, [](bool t) { return t; });
}

void RacingController::OnTriggerEnter(eng::Collider& other) {
  const std::string& name = other.gameObject().name;
  if (auto k = numberAfter(name, "CheckPoint_")) {
    const size_t entry = static_cast<size_t>(*k - 1);
    // A number of 0 wraps entry to a huge value, which this line rejects before it is used as an
    // index.
    if (*k < 1 || *k > kCheckpoints || entry >= checkPoints.size()) return;
    // Checkpoints count only in order: number 3 needs number 2 taken, while number 1 always counts
    // and so never looks at the entry before it.
    if (*k == 1 || checkPoints[entry - 1]) checkPoints[entry] = true;
  } else if (name == "FinishLine" && isAllCheckPointsTaken()) {
    eng::Log::info("FinishLine");
    scoreSumo();
    if (GM) GM->racingGameRound(thisPlayerColor);
    // Cleared after the point, so crossing the line again scores nothing until all six are taken
    // anew.
    std::fill(checkPoints.begin(), checkPoints.end(), false);
  }
}

void RacingController::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().name == "ColSphere") DestroyTank();
}

void RacingController::OnCollisionEnter(const eng::Collision& c) {
  if (minigames::seatOfName(c.gameObject().name, "Sumo_") && st && sumoHitSumo) st->PlayOneShot(sumoHitSumo, 0.35f);
}

// ---- sounds ----

void RacingController::scoreSumo() {
  if (st && scoreSumoSound) st->PlayOneShot(scoreSumoSound, 1);
}
void RacingController::playScoreRacing() { playIfOn(scoreSumoSound, 1); }

// ---- out and back: the frame's, without the online flag, whatever the effects setting ----

void RacingController::DestroyTank() {
  // A pawn that is already out is not eliminated a second time when it leaves the sphere again.
  if (sumoActive) eliminate(true);
}

void RacingController::resetSumoPlayer() {
  bringBack();
  minigames::setControl(tankControlButton, true, 1);
  if (GM) GM->resetFailIndicatorPlayer(thisPlayerColor);
  // Set after the pawn is back in place; from here on the physics step drives it again and its
  // facing is held.
  sumoActive = true;
  rotateAvailable = true;
}

}  // namespace game::joystick
