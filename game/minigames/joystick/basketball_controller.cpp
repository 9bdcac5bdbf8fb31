/*
 * Adds the court's sounds, the shot and the end of the dribble to CarryPawn, which is set up with
 * the table below. A grab plays the pick-up clip and starts a coroutine that restarts itself by
 * name after every bounce. That loop has no end of its own, so a shot or an elimination has to
 * stop it by the same name.
 */
#include "game/minigames/joystick/basketball_controller.h"

#include "engine/media/audio.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"

namespace game::joystick {

namespace {
using GC = match::GameController;

constexpr CarryGame kBasketball = {
    match::PawnFamily::Basketball, &GC::basketballGameOver, &GC::basketballGameRound, "Basketball_",
    "BasketballBalls_", "BasketballBalls_",
    false,
    BotWait{{}, {}, 0.1f, 0.2f},
    {key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_5},
    std::array<float, 3>{450, 500, 550},
    BotWait{{}, {}, 0.1f, 0.25f},
    BotWait{{}, {}, 0.1f, 0.25f},
    {key::const_Bot_RandomFactor_0_25, key::const_Bot_RandomFactor_0_5},
    {key::const_Bot_RandomFactor_0_25, key::const_Bot_RandomFactor_0_5},
};

constexpr float kShotLifetime = 3;
constexpr std::string_view kDribble = "BasketballerGrabBallLoopNum";
}  // namespace

BasketballController::BasketballController() : CarryPawn(kBasketball) {}

void BasketballController::registerMethods(eng::MethodTable& m) {
  CarryPawn::registerMethods(m);
  m.method("BasketballerGrabBall", &BasketballController::BasketballerGrabBall)
      .method("BasketballerGrabBallLoop", &BasketballController::BasketballerGrabBallLoop)
      .method("BasketballerShoot", &BasketballController::BasketballerShoot)
      .method("BasketballerBasketSound", &BasketballController::BasketballerBasketSound);
  m.routine(std::string(kDribble), &BasketballController::BasketballerGrabBallLoopNum);
}

// ---- sounds ----

void BasketballController::BasketballerGrabBall() {
  if (!minigames::effectsOn()) return;
  playIfOn(basketballerGrabBallSound, 2);
  BasketballerGrabBallLoop();
}

void BasketballController::BasketballerGrabBallLoop() {
  // Stopping first keeps a single loop: another grab starts the 1.25 s count again instead of
  // adding a second bounce.
  StopCoroutine(kDribble);
  StartCoroutine(kDribble);
}

// The wait comes before the clip, so the first bounce follows the start by 1.25 s. With effects
// switched off in mid-carry the loop runs on silently.
eng::Routine BasketballController::BasketballerGrabBallLoopNum() {
  co_await eng::Wait(1.25f);
  playIfOn(basketballerGrabBallSound, 0.75f);
  StartCoroutine(kDribble);
}

void BasketballController::BasketballerShoot() {
  playIfOn(basketballerShootSound, 1.25f);
  playIfOn(basketScoreSumo, 1.25f);
}

void BasketballController::BasketballerBasketSound() { playIfOn(basketballerShootSound, 0.75f); }

// ---- grab, shot and elimination ----

void BasketballController::onGrab() {
  match::vibrateIfOn();
  BasketballerGrabBall();
}

void BasketballController::releaseChicken(std::string chickenColor) {
  // Without a launched ball just the timed removal is skipped; the cooldowns, the sound and the
  // dribble's end still follow.
  if (eng::GameObject* shot = launchRelease(chickenColor, {}, {0, basketballShootYFactor, 0}))
    eng::Destroy(shot, kShotLifetime);
  startCooldowns();
  BasketballerShoot();
  StopCoroutine(kDribble);
  match::vibrateIfOn();
}

void BasketballController::DestroyTank() {
  // Read before the base call, so the loop stops on the change from in to out and not on a call
  // that changes nothing.
  const bool wasIn = sumoActive;
  CarryPawn::DestroyTank();
  if (wasIn && !sumoActive) StopCoroutine(kDribble);
}

}  // namespace game::joystick
