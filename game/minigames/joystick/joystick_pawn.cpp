/*
 * Moves a pawn once per physics step from its seat's stick keys or, for a bot in a solo match,
 * from its direction field. FixedUpdate decides who may move, then either drive pushes, turns and
 * animates the pawn or idle stops its pose and sound. Bots feed the step through aimBot, whose
 * last direction stays in force until the next aim. breakAway stands apart and turns a part of a
 * wreck into a falling body.
 */
#include "game/minigames/joystick/joystick_pawn.h"

#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector2;
using eng::Vector3;

// ---- wrecks ----

void breakAway(eng::GameObject& piece, float seconds) {
  auto* body = piece.GetComponent<eng::Rigidbody>();
  // A piece that already has a body keeps it; a second one is not added.
  if (!body) body = piece.AddComponent<eng::Rigidbody>();
  body->setIsKinematic(false);
  if (auto* box = piece.GetComponent<eng::BoxCollider>()) {
    // As a trigger the piece would fall through the ground, and a disabled box would not collide
    // either.
    box->isTrigger = false;
    box->setEnabled(true);
  }
  eng::Destroy(&piece, seconds);
}

// ---- directions ----

Vector2* JoystickPawn::botDirection(int seat) {
  switch (seat) {
    case 2: return &lastDirectionsFor_AI_Player_2;
    case 3: return &lastDirectionsFor_AI_Player_3;
    case 4: return &lastDirectionsFor_AI_Player_4;
    default: return nullptr;
  }
}
const Vector2* JoystickPawn::botDirection(int seat) const { return const_cast<JoystickPawn*>(this)->botDirection(seat); }

void JoystickPawn::aimBot(Vector2 groundAim) {
  const int s = seat().value_or(0);
  Vector2* field = botDirection(s);
  // Seat 1 and an unknown seat have no direction field, so neither field nor keys are written.
  if (!field) return;
  *field = groundAim;
  if (const key::JoystickKeys* k = joystickKeysOfSeat(s)) writeStickAim(*k, groundAim);
}

// ---- the joystick step ----

void JoystickPawn::FixedUpdate() {
  if (!minigames::offline()) return;
  if (!Joystick || drivingBlocked() || !GM) return;
  const int s = seat().value_or(0);
  const key::JoystickKeys* own = joystickKeysOfSeat(s);
  // Past this test the seat is 1 to 4, which the array index and the dereferenced direction below
  // rely on.
  if (!own) return;
  // With two to four players every seat drives from its keys, before "GO" too.
  if (!GM->isAI) {
    humanDrive(*own);
    return;
  }
  if (!GM->GAMESTARTED_) return;
  if (gameOver()) {
    if (soloIdlesWhenOver_) idle();
    return;
  }
  if (s == 1) {
    humanDrive(*own);
  } else if (botStepSeats_[static_cast<size_t>(s - 1)]) {
    // No test of the pressed key: a bot pushes along its last aim, nothing before the first.
    const Vector2 dir = *botDirection(s);
    drive({dir.x, 0, dir.y}, *own);
  }
}

void JoystickPawn::humanDrive(const key::JoystickKeys& keys) {
  const StickKeys stick = readStickKeys(keys);
  if (stick.pressed && !gameOver())
    drive({stick.value.x, 0, stick.value.y}, keys);
  else
    idle();
}

void JoystickPawn::drive(Vector3 d, const key::JoystickKeys& walkKeys) {
  if (m_Rigidbody) {
    // The force grows with the stick's deflection: at factor 10, a direction of length 0.5 pushes
    // with 5.
    m_Rigidbody->AddForce(d * soccerPlayerForceFactor);
    // A zero direction has no facing: the pawn keeps its own.
    if (d.sqrMagnitude() > 0) m_Rigidbody->MoveRotation(eng::Quaternion::LookRotation(d));
  }
  if (a) a->SetFloat("Speed_f", 0.6f);
  if (Prefs::GetInt(walkKeys.walkSoundBool) == 1) {
    StartCoroutine("TankMoveSound");
    // Disarming the key keeps the following steps from starting another copy of the sound routine
    // while the pawn keeps moving.
    Prefs::SetInt(walkKeys.walkSoundBool, 0);
  }
}

void JoystickPawn::idle() {
  if (a) a->SetFloat("Speed_f", 0);
  StopCoroutine("TankMoveSound");
}

}  // namespace game::joystick
