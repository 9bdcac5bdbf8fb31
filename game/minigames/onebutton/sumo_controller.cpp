/*
 * Adds to the shared pawn the match's game-over flag and a bot that charges once per start of AI_,
 * since the routine does not start itself again.
 */
#include "game/minigames/onebutton/sumo_controller.h"

#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

void SumoController::registerMethods(eng::MethodTable& m) {
  PawnFrame::registerMethods(m);
  m.routine("AI_", &SumoController::AI_);
}

bool SumoController::gameOver() const { return GM && GM->sumoGameOver; }

eng::Routine SumoController::AI_() {
  if (sumoActive && isBotSeat() && GM->GAMESTARTED_ && !gameOver()) {
    const int level = eng::Prefs::GetInt(key::currentSelectedBots_Status);
    // Any other stored level leaves the force as it was.
    if (level >= 0 && level <= 2) SumoForwardSpeed = kSumoBotForce[level];
    co_await eng::Wait(eng::Random::Range(0.6f, 1.25f));
    moveTank();
  }
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
}

}  // namespace game::onebutton
