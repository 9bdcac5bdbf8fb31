/*
 * Runs RunAway's pawns, rocks and walls. The self-restarting AI_ routine stores a random direction
 * in X, Y and input, and FixedUpdate turns it into force while isAIAllowedMove is set. The pawn
 * named RunAway_1 also launches the rocks, and their name is what runners and walls test on
 * contact. A hit puts the runner out, while a wall destroys the rock and borrows RunAway_1's bump
 * sound.
 */
#include "game/minigames/joystick/runaway_controller.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Random;
using eng::Vector3;

namespace {
constexpr std::string_view kRock = "Rock_";
// The launch: along the spawn point's template forward, spread sideways in z.
constexpr float kLaunchMin = 1750, kLaunchMax = 2250;
constexpr int kSpreadMin = -850, kSpreadMax = 850;  // an integer draw: -850 .. 849
}  // namespace

// ---- the runner ----------------------------------------------------------------------------------

void RunAwayController::registerMethods(eng::MethodTable& m) {
  RespawnPawn::registerMethods(m);
  m.method("deadSteal", &RunAwayController::deadSteal);
  m.routine("AI_", &RunAwayController::AI_);
  m.routine("spawnRocks", &RunAwayController::spawnRocks);
}

bool RunAwayController::gameOver() const { return GM && GM->runAwayGameOver; }

float RunAwayController::bumpVolume() const { return Prefs::GetFloat(key::globalSound_sumoHitObjectPlayFactor); }

void RunAwayController::Start() {
  RespawnPawn::Start();
  // One pawn launches for the whole arena. spawnRocks tests the state of the match but not whether
  // this pawn is still in.
  if (gameObject().name == "RunAway_1") StartCoroutine("spawnRocks");
}

void RunAwayController::deadSteal() {
  if (isStealDead) return;
  DestroyTank();
  isStealDead = true;
}

void RunAwayController::FixedUpdate() {
  if (!minigames::offline() || !GM) return;
  // Every seat drives from its colour's keys, in a solo match too and before "GO"; a rock hit
  // ends that for good.
  if (Joystick && !isStealDead)
    if (const key::JoystickKeys* own = joystickKeysOfSeat(seat().value_or(0))) humanDrive(*own);
  if (isBotSeat() && sumoActive && GM->GAMESTARTED_ && !gameOver() && isAIAllowedMove) {
    const Vector3 d{X, 0, Y};
    if (m_Rigidbody) {
      // A zero direction gives no heading to look along, so the turn is skipped; the force below
      // is then zero as well.
      if (d.sqrMagnitude() > 0) m_Rigidbody->MoveRotation(eng::Quaternion::LookRotation(d));
      // The length of input counts: at factor 50 a draw of (1, 0, 0) pushes with 50, and (1, 0, 1)
      // with about 70.7.
      m_Rigidbody->AddForce(input * soccerPlayerForceFactor);
    }
    if (a) a->SetFloat("Speed_f", 0.6f);
    // No handshake: the loop's own throttles keep the bot to a step every 0.25 s.
    StartCoroutine("TankMoveSound");
  }
}

void RunAwayController::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  RespawnPawn::OnCollisionEnter(c);  // another runner: the bump
  // Only a runner still in is put out, so a second rock or one arriving after the game is over
  // changes nothing.
  if (c.gameObject().name == kRock && sumoActive && !isStealDead && !gameOver()) {
    DestroyTank();
    isStealDead = true;
  }
}

eng::Routine RunAwayController::AI_() {
  if (!sumoActive || !isBotSeat() || !GM->GAMESTARTED_ || gameOver()) {
    // Stops the push in FixedUpdate while the guard fails; the routine then polls every 0.1 to 0.4
    // s until it holds.
    isAIAllowedMove = false;
    co_await eng::Wait(Random::Range(0.1f, 0.4f));
    StartCoroutine("AI_");
    co_return;
  }
  if (auto level = botLevel()) soccerPlayerForceFactor = kRunAwayBotForce[static_cast<size_t>(*level)];
  // Set before the wait, so the bot keeps running along its previous direction until the new one
  // is drawn. On the first pass X and Y are still 0.
  isAIAllowedMove = true;
  co_await eng::Wait(Random::Range(0.3f, 0.75f));
  // Not normalised: a diagonal runs up to √2 times as hard.
  X = Random::Range(-1.0f, 1.0f);
  Y = Random::Range(-1.0f, 1.0f);
  input = {X, 0, Y};
  co_await eng::Wait(Random::Range(0.3f, 0.75f));
  // The three waits of a pass add up to 0.3 + 0.3 + 0.1 = 0.7 s at least and 0.75 + 0.75 + 0.4 =
  // 1.9 s at most.
  co_await eng::Wait(Random::Range(0.1f, 0.4f));
  StartCoroutine("AI_");
}

eng::Routine RunAwayController::spawnRocks() {
  co_await eng::Wait(Random::Range(0.1f, 2.5f));
  if (GM && GM->GAMESTARTED_) {
    eng::GameObject* spawn = eng::GameObject::Find("rockSpawnPoint");
    const int count = static_cast<int>(rockPrefabs.size());
    // The draw excludes count itself: three templates give index 0 to 2. With an empty list no
    // draw is made and the error below is logged.
    const eng::GameObject* tpl = count > 0 ? rockPrefabs[static_cast<size_t>(Random::Range(0, count))].get() : nullptr;
    if (!spawn || !tpl) {
      eng::Log::error(eng::describe(*this) + ": no rock template or no \"rockSpawnPoint\" to launch from");
    } else {
      eng::GameObject* rock = eng::Instantiate(*tpl, spawn->transform().position(), tpl->transform().rotation());
      rock->SetActive(true);
      if (auto* body = rock->GetComponent<eng::Rigidbody>())
        body->AddForce(rock->transform().forward() * Random::Range(kLaunchMin, kLaunchMax) +
                       Vector3{0, 0, static_cast<float>(Random::Range(kSpreadMin, kSpreadMax))});
      // Runners and walls recognise a rock by this exact name; under another one it would put
      // nobody out and the walls would not destroy it.
      rock->name = std::string(kRock);
    }
    // Also reached after the error, so a missing template or spawn point is tried again and logged
    // on each pass.
    co_await eng::Wait(Random::Range(0.25f, 4.0f));
  }
  // Once the game is over the chain ends, and only Start begins it.
  if (!gameOver()) StartCoroutine("spawnRocks");
}

// ---- the walls ---------------------------------------------------------------------------------------

void RunAway_Walls::registerMethods(eng::MethodTable& m) { m.routine("TankMoveSound", &RunAway_Walls::TankMoveSound); }

void RunAway_Walls::Start() {
  if (gameObject().layer != kHummingLayer) return;
  if (st) st->playOnAwake = true;
  StartCoroutine("TankMoveSound");
}

eng::Routine RunAway_Walls::TankMoveSound() {
  // The effects setting is read on each pass, so the hum returns with the next pass after effects
  // are switched on.
  if (minigames::effectsOn() && st && tankWalkSound) st->PlayOneShot(tankWalkSound, 0.1f);
  // Without a clip the loop still runs, a frame at a time.
  co_await eng::Wait(tankWalkSound ? tankWalkSound->length() : 0);
  StartCoroutine("TankMoveSound");
}

void RunAway_Walls::OnCollisionEnter(const eng::Collision& c) {
  // The body is tested before its name is read, because a contact may come without a rigidbody.
  if (gameObject().name != "wallCollider_" || !c.rigidbody() || c.rigidbody()->gameObject().name != kRock) return;
  if (eng::GameObject* first = eng::GameObject::Find("RunAway_1"))
    if (auto* pawn = first->GetComponent<RunAwayController>()) pawn->sumoHitObjectPlay();
  // Removes the whole rock object, not just the rigidbody component.
  eng::Destroy(&c.rigidbody()->gameObject());
}

}  // namespace game::joystick
