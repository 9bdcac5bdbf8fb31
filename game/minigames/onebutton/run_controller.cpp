#include "game/minigames/onebutton/run_controller.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

using eng::Prefs;
using eng::Vector3;

namespace {
constexpr float kRunning = 0.6f;
constexpr float kOutAlpha = 0.07f;
constexpr float kStepFallback = 0.3f;  // the step loop's beat without a clip

// The store's online flag: 0 in every party match.
int onlineFlag() { return Prefs::GetInt(key::isMultiplayer_); }
}  // namespace

RunController::RunController() { eliminatedAlpha_ = kOutAlpha; }

void RunController::registerMethods(eng::MethodTable& m) {
  PawnFrame::registerMethods(m);
  m.method("entercrouchAnimPlayer", &RunController::entercrouchAnimPlayer);
  m.method("exitcrouchAnimPlayer", &RunController::exitcrouchAnimPlayer);
  m.method("stopTank_Win", &RunController::stopTank_Win);
  m.method("winAnimationPlay", &RunController::winAnimationPlay);
  m.routine("winAnimation", &RunController::winAnimation);  // present, though no Run step starts it
  m.method("moveTank_2", &RunController::moveTank_2);
  m.method("playRunStart", &RunController::playRunStart);
  m.routine("takeFasterNum", &RunController::takeFasterNum);
  m.routine("AI_", &RunController::AI_);
  m.routine("AI_2", &RunController::AI_2);
}

bool RunController::gameOver() const { return GM && GM->runGameOver; }

// The character only: no start pose is kept, since a run has no rounds.
void RunController::Start() { makeCharacter(); }

// ---- the match controller's calls ------------------------------------------------------------------------

void RunController::entercrouchAnimPlayer() {
  if (a) a->SetBool("Crouch_b", true);
}
void RunController::exitcrouchAnimPlayer() {
  if (a) a->SetBool("Crouch_b", false);
}
void RunController::winAnimationPlay() {
  if (a) a->SetBool("Jump_b", true);
}

void RunController::moveTank() {
  const int online = onlineFlag();
  if (!runActive || (online != 0 && online != 1)) return;
  startRunGame = true;
  if (auto* force = GetComponent<eng::ConstantForce>()) force->setEnabled(true);
  // Gravity takes the side the runner faces, even after a flip during the countdown.
  setGravity();
  if (online != 0) return;
  if (a) a->SetFloat("Speed_f", kRunning);
  StartCoroutine("TankMoveSound");
}

void RunController::halt() {
  startRunGame = false;
  if (auto* force = GetComponent<eng::ConstantForce>()) force->setEnabled(false);
  if (m_Rigidbody) {
    m_Rigidbody->setVelocity(Vector3::zero());
    m_Rigidbody->setAngularVelocity(Vector3::zero());
  }
}

void RunController::stopTank() { leaveRun(true); }
void RunController::stopTank_Win() { leaveRun(false); }

void RunController::leaveRun(bool out) {
  if (!runActive) return;
  const int online = onlineFlag();
  if (online != 0) {
    if (online == 1) halt();
    return;
  }
  startRunGame = false;
  if (a) a->SetFloat("Speed_f", 0);
  if (GM) GM->clickTutorialDead(thisPlayerColor);
  runActive = false;
  if (out) {
    if (GM) GM->failIndicatorPlayer(thisPlayerColor);
    if (minigames::effectsOn() && st && hitHurtSound) {
      st->PlayOneShot(hitHurtSound, 1);
      st->PlayOneShot(hitHurtSound, 1);
    }
  }
  halt();
  // No death pose and no shake: the runner just stops, its button nearly gone.
  if (out) minigames::setControl(tankControlButton, false, kOutAlpha);
  StopCoroutine("TankMoveSound");
}

// ---- every physics step: the speed along the course is fixed ------------------------------------------------

void RunController::FixedUpdate() {
  if (!minigames::offline() || !runActive || !startRunGame || !m_Rigidbody) return;
  Vector3 v = m_Rigidbody->velocity();
  v.x = -runSpeedFactor;
  m_Rigidbody->setVelocity(v);
}

// ---- the button: gravity flips to the other side ----------------------------------------------------------------

void RunController::setGravity() {
  if (auto* force = GetComponent<eng::ConstantForce>())
    force->force = {runSpeedFactorX, rotateDirection ? runSpeedFactorY : -runSpeedFactorY, 0};
}

void RunController::moveTank_2() {
  if (!minigames::offline() || !GM || GM->runGameOver || !runActive) return;
  if (GM->isTutorialOpen && (!GM->isAI || thisPlayerColor == "Blue")) GM->clickTutorialDone(thisPlayerColor);
  rotateDirection = !rotateDirection;
  GM->playGameClick2(thisPlayerColor);
  setGravity();
  for (eng::TweenHandle* t : {&runAnimUpPart_1, &runAnimUpPart_2, &runAnimDownPart_1, &runAnimDownPart_2}) t->kill();
  if (!a) return;
  eng::Transform& character = a->transform();
  if (rotateDirection) {
    runAnimUpPart_1 = eng::Tween::localRotate(character, Vector3::zero(), runTurnFloatTime).linkTo(character.gameObject());
    runAnimUpPart_2 = eng::Tween::localMoveY(character, 0, runTurnFloatTime).linkTo(character.gameObject());
  } else {
    runAnimDownPart_1 = eng::Tween::localRotate(character, {0, 0, 180}, runTurnFloatTime).linkTo(character.gameObject());
    runAnimDownPart_2 =
        eng::Tween::localMoveY(character, kRunUpsideDownLift, runTurnFloatTime).linkTo(character.gameObject());
  }
}

// ---- what the runner meets ------------------------------------------------------------------------------------

void RunController::escape() {
  if (!runActive || !isBotSeat() || !stateAIEscape) return;
  stateAIEscape = false;
  StartCoroutine("AI_");
}

void RunController::OnTriggerEnter(eng::Collider& other) {
  if (!minigames::offline() || !runActive) return;
  const std::string& name = other.gameObject().name;
  if (name == "Block_") escape();
  if (name == "deadTriggerAnchor") stopTank();
  if (name == "winTriggerAnchor" && runActive && GM && !GM->runGameInstaWin) {
    // The first runner there takes the win; the controller ends the match in its next frame.
    if (auto s = seat()) {
      GM->runGameInstaWin = true;
      GM->runGameInstaWinName = std::string(colorName(static_cast<PlayerColor>(*s - 1)));
    }
  }
  if (name == "Faster_" && runActive && canTakeFaster) boost();
}

void RunController::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  const std::string& name = c.gameObject().name;
  const bool block = name == "Block_";
  const bool runner = minigames::seatOfName(name, seatPrefix()).has_value();
  if ((block && startRunGame) || name == "RunMap_" || runner) sumoHitObjectPlay();
  if (block || runner) escape();
}

void RunController::boost() {
  canTakeFaster = false;
  // A boost during the ease of the last one starts from the speed before it, not from the
  // speed the ease has reached, so repeated boosts never add up.
  if (boost_.active()) {
    boost_.kill();
    runSpeedFactor = boostBase_;
  }
  boostBase_ = runSpeedFactor;
  runSpeedFactor *= 2;
  boost_ = eng::Tween::to([this] { return runSpeedFactor; }, [this](float v) { runSpeedFactor = v; }, boostBase_,
                          kRunBoostEase)
               .linkTo(gameObject());
  if (minigames::effectsOn() && st && boostSound) {
    st->PlayOneShot(boostSound, 1);
    st->PlayOneShot(boostSound, 1);
  }
  StartCoroutine("takeFasterNum");
}

eng::Routine RunController::takeFasterNum() {
  co_await eng::Wait(kRunBoostCooldown);
  canTakeFaster = true;
}

// ---- sounds -------------------------------------------------------------------------------------------------------

eng::Routine RunController::TankMoveSound() {
  if (!minigames::offline() || !GM || GM->runGameOver) co_return;
  if (minigames::effectsOn() && st && sumoWalkSound)
    st->PlayOneShot(sumoWalkSound, Prefs::GetFloat(key::globalSound_playerWalkSoundPlayFactor));
  co_await eng::Wait(sumoWalkSound ? sumoWalkSound->length() : kStepFallback);
  if (GM && !GM->runGameOver) StartCoroutine("TankMoveSound");
}

void RunController::playRunStart() {
  if (!minigames::effectsOn() || !st || !tankFiring) return;
  st->PlayOneShot(tankFiring, 1);
  st->PlayOneShot(tankFiring, 1);
}

// ---- bots --------------------------------------------------------------------------------------------------------

// Every 4 s a bot flips eight times in ten, obstacle or not.
void RunController::Update() {
  if (!isBotSeat() || !runActive || !GM->GAMESTARTED_ || GM->runGameOver) return;
  const float now = eng::Time::time();
  if (now - lastAIStatement < kRunBotFlipGap) return;
  if (eng::Random::Range(0, 10) <= 7) moveTank_2();
  lastAIStatement = now;
}

eng::Routine RunController::AI_() {
  if (runActive && isBotSeat() && GM->GAMESTARTED_ && !GM->runGameOver) {
    co_await eng::Wait(eng::Random::Range(0.05f, 0.25f));
    moveTank_2();
    const auto level = minigames::botLevel();
    if (level) runSpeedFactor = kRunBotSpeed[static_cast<size_t>(*level)];
    co_await eng::Wait(level ? minigames::botWait(*GM, key::const_Bot_RandomFactor_0_25,
                                                  key::const_Bot_RandomFactor_0_5, *level)
                             : 0.0f);
    lastAIStatement = eng::Time::time();
  }
  // Armed again whether or not the reaction could run (a contact before "GO" would otherwise
  // leave the bot blind to every later obstacle).
  stateAIEscape = true;
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
}

eng::Routine RunController::AI_2() {
  co_await eng::Wait(eng::Random::Range(0.05f, 0.25f));
  moveTank_2();
  stateAIEscape2 = true;
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
}

}  // namespace game::onebutton
