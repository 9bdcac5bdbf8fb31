#include "game/minigames/onebutton/push_cars_controller.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

using eng::Prefs;

namespace {
// Developer keys: each presses and releases the pusher of that name.
struct DevKey {
  eng::KeyCode key;
  std::string_view pusher;
};
constexpr DevKey kDevKeys[] = {{eng::KeyCode::B, "PushCars_1"}, {eng::KeyCode::C, "PushCars_2"}};

constexpr float kSpeedWhilePushed = 0.6f;
}  // namespace

void PushCarsController::registerMethods(eng::MethodTable& m) {
  Pusher::registerMethods(m);
  m.routine("AI_", &PushCarsController::AI_);
}

bool PushCarsController::gameOver() const { return GM && GM->pushCarsGameOver; }

// ---- the button ---------------------------------------------------------------------------------------

void PushCarsController::moveTank() {
  if (!sumoActive) return;
  // Every seat's press ticks its tutorial mark, the bots' too.
  if (GM && GM->isTutorialOpen) GM->clickTutorialDone(thisPlayerColor);
  rotateAvailable = false;
  rotateDirection = !rotateDirection;
  StartCoroutine("TankMoveSound");
  if (m_Rigidbody) m_Rigidbody->AddForce(transform().forward() * SumoForwardSpeed);
  if (a) a->SetFloat("Speed_f", kSpeedWhilePushed);
  restartStopTimer();
}

void PushCarsController::stopTank() {
  if (!sumoActive) return;
  rotateAvailable = true;
  StopCoroutine("TankMoveSound");
}

// ---- bots: a quick tap or a short hold, cycle after cycle -----------------------------------------------

eng::Routine PushCarsController::AI_() {
  const bool tap = eng::Random::Range(0, 2) == 1;
  if (sumoActive && GM && GM->GAMESTARTED_ && !GM->pushCarsGameOver) {
    moveTank();
    if (tap) {
      co_await eng::Wait(eng::Random::Range(0.12f, 0.175f));
    } else {
      const auto level = minigames::botLevel();
      co_await eng::Wait(level ? minigames::botWait(*GM, key::const_Bot_RandomFactor_0_05,
                                                    key::const_Bot_RandomFactor_0_15, *level)
                               : 0.0f);
    }
    stopTank();
  }
  co_await eng::Wait(tap ? eng::Random::Range(0.1f, 0.125f) : eng::Random::Range(0.05f, 0.1f));
  if (GM && !GM->pushCarsGameOver) StartCoroutine("AI_");
}

// ---- developer keys -----------------------------------------------------------------------------------------

void PushCarsController::Update() {
  for (const DevKey& k : kDevKeys) {
    if (gameObject().name != k.pusher) continue;
    if (eng::Input::GetDevKeyDown(k.key)) moveTank();
    if (eng::Input::GetDevKeyUp(k.key)) stopTank();
  }
}

// ---- the car at the finish line ----------------------------------------------------------------------------

void PushCarsController2::OnTriggerEnter(eng::Collider& other) {
  // The first car reported wins; the end sets the game-over flag at once, so a car that
  // crosses in the same step after it is ignored.
  if (other.gameObject().name != "EndLine_" || !GM || GM->pushCarsGameOver) return;
  eng::Log::debug("FinishLine");
  GM->pushCarsGameEnd(thisPlayerColor);
  if (thisPlayer)
    if (auto* pusher = thisPlayer->GetComponent<PushCarsController>()) {
      pusher->winAnimationPlay();
      pusher->scoreSumo();
    }
  if (winnerTextObj) winnerTextObj->SetActive(true);
  for (std::string_view colour : {"Blue", "Red", "Green", "Yellow"}) GM->clickTutorialDead(std::string(colour));
}

}  // namespace game::onebutton
