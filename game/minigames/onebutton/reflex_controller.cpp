#include "game/minigames/onebutton/reflex_controller.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/tween/tween.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

namespace {
constexpr float kStrikeHalf = 0.1f;  // down and back up take this long each
constexpr float kFailShown = 1.25f;
// The unused step sound of this pawn plays louder than the stored walk volume.
constexpr float kStepVolume = 0.95f;
}  // namespace

ReflexController::ReflexController() {
  carContactVolume_ = 1;
  walkStep_.volume = kStepVolume;
}

void ReflexController::registerMethods(eng::MethodTable& m) {
  Pusher::registerMethods(m);
  m.method("playScoreReflexPos", &ReflexController::playScoreReflexPos);
  m.method("playScoreReflexNeg", &ReflexController::playScoreReflexNeg);
  m.method("updateAmmoUI", &ReflexController::updateAmmoUI);
  m.routine("attackReflexNum", &ReflexController::attackReflexNum);
  m.routine("tankAmmoReload", &ReflexController::tankAmmoReload);
  m.routine("resetFailUI", &ReflexController::resetFailUI);
  m.routine("AI_", &ReflexController::AI_);
}

bool ReflexController::gameOver() const { return GM && GM->reflexGameOver; }

// ---- the strike ----------------------------------------------------------------------------------------

void ReflexController::moveTank() {
  if (!reflexActive) return;
  restartStopTimer();
  if (currentAmmoCount < 1 || !canReflexPlayerAttack || !GM) return;
  if (GM->isTutorialOpen) GM->clickTutorialDone(thisPlayerColor);
  canReflexPlayerAttack = false;
  StartCoroutine("attackReflexNum");
  updateAmmoUI();
  const bool good = GM->canFishCatchable, bad = GM->canFishCatchable2;
  if (!good && !bad) return;
  const auto s = seat();
  if (!s) return;
  const std::string colour(colorName(static_cast<PlayerColor>(*s - 1)));
  // The first strike on a fish resets both flags at once, so a strike later in the same
  // step finds nothing to catch.
  if (good && !bad) {
    GM->reflexGameRoundPos(colour);
    GM->resetFishes();
  } else if (bad && !good) {
    GM->reflexGameRoundNeg(colour);
    StartCoroutine("resetFailUI", colour);
    GM->resetFishes();
  }
}

void ReflexController::stopTank() {
  if (!reflexActive) return;
  rotateAvailable = true;
  StopCoroutine("TankMoveSound");
}

eng::Routine ReflexController::attackReflexNum() {
  if (GM) GM->playGameClick2(thisPlayerColor);
  auto get = [this] { return reflexAttackFactor; };
  auto set = [this](float v) { reflexAttackFactor = v; };
  strike_ = eng::Tween::to(get, set, -1, kStrikeHalf).linkTo(gameObject());
  co_await eng::Wait(kStrikeHalf);
  strike_ = eng::Tween::to(get, set, 0, kStrikeHalf).linkTo(gameObject());
  co_await eng::Wait(kStrikeHalf);
  canReflexPlayerAttack = true;
}

void ReflexController::Update() {
  if (!a || !minigames::seatOfName(gameObject().name, seatPrefix())) return;
  a->SetBool("Grounded", false);
  a->SetInteger("WeaponType_int", 1);
  a->SetFloat("Body_Vertical_f", reflexAttackFactor);
}

// ---- shots: one per strike, back one by one ---------------------------------------------------------------

void ReflexController::updateAmmoUI() {
  if (!reflexActive) return;
  if (currentAmmoCount == kReflexShots) {
    currentAmmoCount = kReflexShots - 1;
    StartCoroutine("tankAmmoReload");
  } else if (currentAmmoCount >= 1 && currentAmmoCount < kReflexShots) {
    --currentAmmoCount;
    // Every strike starts the reload wait again.
    StopCoroutine("tankAmmoReload");
    StartCoroutine("tankAmmoReload");
  }
}

eng::Routine ReflexController::tankAmmoReload() {
  if (reflexActive) {
    if (currentAmmoCount == kReflexShots) co_await eng::NextFrame();
    co_await eng::Wait(tankAmmoReloadSpeed);
    if (currentAmmoCount >= 0 && currentAmmoCount < kReflexShots) ++currentAmmoCount;
  }
  if (currentAmmoCount >= 1 && currentAmmoCount < kReflexShots && reflexActive) StartCoroutine("tankAmmoReload");
  co_await eng::NextFrame();
}

eng::Routine ReflexController::resetFailUI(std::string playerColor) {
  co_await eng::Wait(kFailShown);
  if (GM) GM->resetFailIndicatorPlayer(playerColor);
}

// ---- the match controller's sounds at a catch ----------------------------------------------------------------

void ReflexController::playScoreReflexPos() { playIfOn(scoreSumoSound, 1); }

void ReflexController::playScoreReflexNeg() {
  if (!minigames::effectsOn() || !st || !hitHurtSound) return;
  st->PlayOneShot(hitHurtSound, 1);
  st->PlayOneShot(hitHurtSound, 1);
}

// ---- bots: a reaction to a fish that is up ---------------------------------------------------------------------

eng::Routine ReflexController::AI_() {
  auto fishUp = [this] { return GM && (GM->canFishCatchable || GM->canFishCatchable2); };
  auto wait = [this] {
    const auto level = minigames::botLevel();
    return level ? minigames::botWait(*GM, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_25, *level)
                 : 0.0f;
  };
  if (reflexActive && GM && GM->GAMESTARTED_ && !GM->reflexGameOver && fishUp()) {
    co_await eng::Wait(wait());
    if (fishUp()) {
      co_await eng::Wait(eng::Random::Range(0.1f, 0.55f));
      // Now and then a bot is fooled by the bad fish; the good one it always goes for.
      if (GM->canFishCatchable2 && eng::Random::Range(0, 6) == 5) moveTank();
      if (GM->canFishCatchable) moveTank();
    } else if (eng::Random::Range(0, 4) != 0) {
      moveTank();  // too late: the fish went down during the wait
    }
    co_await eng::Wait(wait());
  }
  co_await eng::Wait(eng::Random::Range(0.035f, 0.05f));
  StartCoroutine("AI_");
}

}  // namespace game::onebutton
