#include "game/minigames/onebutton/knockout_controller.h"

#include "engine/physics/physics.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

namespace {
// The bot's charge force by bot level.
constexpr float kBotForce[3] = {50, 56, 60};
}  // namespace

void KnockOutController::registerMethods(eng::MethodTable& m) {
  PawnFrame::registerMethods(m);
  m.routine("AI_", &KnockOutController::AI_);
  m.routine("hitAiSetter", &KnockOutController::hitAiSetter);
}

bool KnockOutController::gameOver() const { return GM && GM->knockOutGameOver; }

void KnockOutController::Start() {
  canAiSetterWorks = true;
  PawnFrame::Start();
}

// ---- elimination ----------------------------------------------------------------------------------

void KnockOutController::eliminateBody() {
  if (m_Rigidbody) m_Rigidbody->setMass(m_Rigidbody->mass() * 3);
  if (shadowIndicatorObj) shadowIndicatorObj->SetActive(false);
}

// ---- rocks ------------------------------------------------------------------------------------------

void KnockOutController::OnCollisionEnter(const eng::Collision& c) {
  PawnFrame::OnCollisionEnter(c);
  eng::GameObject& other = c.gameObject();
  // A rock two players meet in the same step is used up by the first.
  if (minigames::offline() && other.name == kRockName && other.activeSelf() && thisKnockOutPlayerCanHitRocks)
    rockHit(other);
}

void KnockOutController::rockHit(eng::GameObject& rock) {
  const eng::Vector3 d = rock.transform().forward();
  const eng::Vector3 push{d.x * addKnockForceFactor, 0, d.z * addKnockForceFactor};
  rock.SetActive(false);
  if (m_Rigidbody) {
    m_Rigidbody->setVelocity(eng::Vector3::zero());
    m_Rigidbody->setAngularVelocity(eng::Vector3::zero());
    m_Rigidbody->AddForce(push * 2);
  }
  // The bump's own throttle lets one of these play.
  for (int i = 0; i < 4; ++i) sumoHitObjectPlay();
  // A hit during a pending re-press starts it again, so the pawn never stops reacting.
  StopCoroutine("hitAiSetter");
  canAiSetterWorks = true;
  StartCoroutine("hitAiSetter");
}

eng::Routine KnockOutController::hitAiSetter() {
  if (!canAiSetterWorks) {
    co_await eng::NextFrame();
    co_return;
  }
  canAiSetterWorks = false;
  stopTank();
  co_await eng::Wait(eng::Random::Range(0.75f, 2.5f));
  moveTank();
  canAiSetterWorks = true;
  co_await eng::NextFrame();
}

// ---- the bot ------------------------------------------------------------------------------------------

eng::Routine KnockOutController::AI_() {
  if (sumoActive && isBotSeat() && GM->GAMESTARTED_ && !gameOver()) {
    // Any other level charges at once with the force it has.
    if (auto level = minigames::botLevel()) {
      SumoForwardSpeed = kBotForce[static_cast<size_t>(*level)];
      co_await eng::Wait(
          minigames::botWait(*GM, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_1_25, *level));
    }
    moveTank();
  }
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
}

}  // namespace game::onebutton
