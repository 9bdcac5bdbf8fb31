#include "game/minigames/onebutton/pusher.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/prefs_keys.h"

namespace game::onebutton {

namespace {
constexpr std::string_view kMuscleCars[] = {"SR_Veh_MuscleCar_Red", "SR_Veh_MuscleCar_Blue",
                                            "SR_Veh_MuscleCar_Green", "SR_Veh_MuscleCar_Yellow"};
constexpr float kStepGap = 0.1f;
}  // namespace

bool isMuscleCar(std::string_view name) {
  for (std::string_view car : kMuscleCars)
    if (name == car) return true;
  return false;
}

void Pusher::registerMethods(eng::MethodTable& m) {
  PawnFrame::registerMethods(m);
  m.method("winAnimationPlay", &Pusher::winAnimationPlay);
  m.routine("winAnimation", &Pusher::winAnimation);
  m.routine("checkSpammerFalse", &Pusher::checkSpammerFalse);
}

// The character stands in the scene already: only the start pose is kept.
void Pusher::Start() {
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
}

// ---- sounds and the winner ------------------------------------------------------------------------

void Pusher::scoreSumo() {
  if (st && scoreSumoSound) st->PlayOneShot(scoreSumoSound, 1);
}

eng::Routine Pusher::TankMoveSound() {
  const float now = eng::Time::time();
  if (!aliveFlag() || rotateAvailable) co_return;
  if (now - lastButtonClick >= kStepGap && minigames::effectsOn()) {
    const float volume =
        walkStep_.volume ? *walkStep_.volume : eng::Prefs::GetFloat(key::globalSound_playerWalkSoundPlayFactor);
    if (st && sumoWalkSound) st->PlayOneShot(sumoWalkSound, volume);
    lastButtonClick = now;
  }
  co_await eng::Wait(sumoWalkSound ? sumoWalkSound->length() : kStepGap);
  co_await eng::NextFrame();
}

void Pusher::winAnimationPlay() { StartCoroutine("winAnimation"); }

// ---- the stop timer: the pawn halts a moment after its last press ----------------------------------

void Pusher::restartStopTimer() {
  StopCoroutine("checkSpammerFalse");
  StartCoroutine("checkSpammerFalse");
}

eng::Routine Pusher::checkSpammerFalse() {
  co_await eng::Wait(pushTimeFactor);
  if (a) a->SetFloat("Speed_f", 0);
  if (m_Rigidbody) {
    m_Rigidbody->setVelocity(eng::Vector3::zero());
    m_Rigidbody->setAngularVelocity(eng::Vector3::zero());
  }
}

// ---- every physics step: the speed cap near the start, grip while the button is up ---------------------

void Pusher::FixedUpdate() {
  if (!aliveFlag() || !m_Rigidbody) return;
  eng::Vector3 v = m_Rigidbody->velocity();
  if (transform().position().x > kPusherSpeedCapEnd && v.x <= -kPusherSpeedCap) {
    v.x = -kPusherSpeedCap;
    m_Rigidbody->setVelocity(v);
  }
  if (!box_) box_ = GetComponent<eng::BoxCollider>();
  if (box_) box_->setSharedMaterial(rotateAvailable ? pm : nullptr);
}

// ---- the cars: a sound as a car is touched, half its speed gone as it is let go -------------------------

void Pusher::OnCollisionEnter(const eng::Collision& c) {
  if (!isMuscleCar(c.gameObject().name)) return;
  const float now = eng::Time::time();
  if (now - lastHitSoundPlayed2 < kCarContactSoundGap || !minigames::effectsOn()) return;
  if (st && sumoHitSumo) st->PlayOneShot(sumoHitSumo, carContactVolume_);
  lastHitSoundPlayed2 = now;
}

void Pusher::OnCollisionExit(const eng::Collision& c) {
  if (!isMuscleCar(c.gameObject().name)) return;
  if (eng::Rigidbody* car = c.rigidbody()) car->setVelocity(car->velocity() / 2);
}

}  // namespace game::onebutton
