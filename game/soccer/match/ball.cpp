/*
 * Drives the match ball through a round: a blinking kick-off hold, speed limits on each physics
 * step, a shadow and bounce setting on each frame, and the effects of contacts. startFading resets
 * the flags that the contact handler then changes, and FixedUpdate reads them to decide when a
 * minimum z speed applies. Contacts also boost shots, knock players down and settle the first
 * attack, so the order of steps in OnCollisionEnter matters.
 */
#include "game/soccer/match/ball.h"

#include <cmath>

#include "engine/media/renderers.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/match_camera.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/player_ai.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Vector3;

// The coroutines are started and stopped by these strings, so a renamed routine must change here
// and at its StartCoroutine and StopCoroutine calls.
void ballStart::registerMethods(eng::MethodTable& m) {
  m.method("startFade", &ballStart::startFade)
      .method("stopFade", &ballStart::stopFade)
      .method("ballMinZSyncFunc", &ballStart::ballMinZSyncFunc)
      .routine("startFading", &ballStart::startFading)
      .routine("ballMinZSyncNum", &ballStart::ballMinZSyncNum);
}

void ballStart::Awake() { r = GetComponent<eng::Rigidbody>(); }

void ballStart::Start() {
  m = findMain();
  p = findOn<Player_AI>(PluginName);
  u = GetComponent<powerUps_>();
  if (r) r->setMaxAngularVelocity(25);
}

// ---- kick-off blink ----

void ballStart::startFade() {
  // While the body is kinematic, FixedUpdate returns early, so no speed limit touches the held
  // ball.
  if (r) r->setIsKinematic(true);
  StartCoroutine("startFading");
}
void ballStart::stopFade() { StopCoroutine("startFading"); }

void ballStart::showMesh(bool on) {
  if (auto* mesh = GetComponent<eng::MeshRenderer>()) mesh->setEnabled(on);
}

eng::Routine ballStart::startFading() {
  ilkVurus = true;
  ilkCarpis = true;
  topYereCarpti = false;
  // The starting mass stays until the first ground contact switches to ballGamePlayMass.
  if (r) r->setMass(ballStartMass);
  co_await eng::Wait(0.16);
  // Even steps hide the mesh and odd ones show it, so step 5 leaves the ball visible. With the
  // first wait the hold lasts 7 x 0.16 = 1.12 seconds.
  for (int i = 0; i < 6; ++i) {
    showMesh(i % 2 == 1);
    co_await eng::Wait(0.16);
  }
  if (r) r->setIsKinematic(false);
}

void ballStart::ballMinZSyncFunc() {
  // A touch while the flag is already off starts no second routine.
  if (ballMinZSync) StartCoroutine("ballMinZSyncNum");
}
eng::Routine ballStart::ballMinZSyncNum() { return closeFor(ballMinZSync, 0.2); }

// ---- speed limits ----

void ballStart::FixedUpdate() {
  if (!r || r->isKinematic()) return;
  Vector3 v = r->velocity();
  Vector3 capped = v;
  // Only upward speed is capped; falling is left alone, while z is limited both ways.
  if (capped.y >= maxBallYVelo) capped.y = maxBallYVelo;
  if (capped.z >= maxBallZVelo) capped.z = maxBallZVelo;
  if (capped.z <= -maxBallZVelo) capped.z = -maxBallZVelo;

  float z = transform().position().z;
  int ahead = 0, behind = 0, known = 0;
  for (const auto* pl : {&blue1, &blue2, &red1, &red2})
    if (*pl) {
      float pz = (*pl)->transform().position().z;
      ++known;
      if (z > pz) ++ahead;
      if (z < pz) ++behind;
    }
  // The minimum speed needs the ball between players. With players at z -3, -1, 1 and 3, a ball at
  // 4 is ahead of all four and gets none; at 0 it may. A player at exactly the ball's z counts for
  // neither side.
  ballCanMinZSync = !(known > 0 && (ahead == known || behind == known));

  if (topYereCarpti && !ilkVurus && ballCanMinZSync) {
    cezaSahasiIcinde = z <= -4.5f || z >= 4.5f;
    // Within 4.5 of the centre, a slow ball is pushed on in its own z direction; a z speed of
    // exactly 0 becomes positive.
    if (std::fabs(capped.z) <= minBallZVelo && !cezaSahasiIcinde && ballMinZSync)
      capped.z = capped.z < 0 ? -minBallZVelo : minBallZVelo;
  }
  if (capped != v) r->setVelocity(capped);
}

// ---- shadow and bounce ----

void ballStart::Update() {
  Vector3 b = transform().position();
  // The shadow slides away as the ball rises: at height 2 it is shifted by -1.3 in both x and z.
  if (_ballShadow) _ballShadow->transform().setPosition({b.x - 0.65f * b.y, 0.02f, b.z - 0.65f * b.y});
  if (pmat && r) pmat->bounciness = (b.y > 0.52f && r->velocity().y < 1) ? 0.98f : 0.86f;
}

// ---- contacts ----

void ballStart::powerShot(const eng::Collision& c, const std::string& tag) {
  // Blue attacks towards positive z and red towards negative, so the ball must be on that side of
  // the striker. Only a ball already moving that way is sped up, but the random spin is added
  // either way.
  bool blue = tag == "player1_2";
  if (!externalEffectsStriker || (!blue && tag != "player2_2") || c.gameObject().name == "Head_jnt") return;
  const eng::Ref<eng::GameObject>& striker = blue ? blue2 : red2;
  auto* pc = striker ? striker->GetComponent<PlayerController2>() : nullptr;
  if (!pc || !r) return;
  float z = transform().position().z, sz = striker->transform().position().z;
  if (!pc->shootForceEnableFlag || !pc->isShootingNow || pc->isStunnedKafaPunch || !(blue ? z > sz : z < sz)) return;
  Vector3 v = r->velocity();
  if (blue ? v.z > 0 : v.z < 0) {
    r->setVelocity({v.x, std::fabs(v.y) * strikerCritShootVector.y, v.z * strikerCritShootVector.z});
    pc->shootForceFuncChanger();
  }
  auto t = [this] { return eng::Random::Range(-ballShowTorque, ballShowTorque); };
  r->AddTorque({t(), t(), t()});
}

void ballStart::keeperBoost(const eng::Collision& c, const std::string& tag) {
  bool blue = tag == "player1_1";
  if (!externalEffectsGK || (!blue && tag != "player2_1") || !r) return;
  const eng::Ref<eng::GameObject>& keeper = blue ? blue1 : red1;
  const eng::Ref<eng::GameObject>& striker = blue ? blue2 : red2;
  if (!keeper || !striker) return;
  float z = transform().position().z, partZ = c.gameObject().transform().position().z;
  float kz = keeper->transform().position().z, sz = striker->transform().position().z;
  Vector3 v = r->velocity();
  // The ball must have passed the body part it hit and be heading upfield, with the keeper behind
  // his own striker and at most 5 units from him.
  bool ok = blue ? (z > partZ && kz < sz && v.z > 0) : (z < partZ && kz > sz && v.z < 0);
  if (!ok || Vector3::Distance(keeper->transform().position(), striker->transform().position()) > 5) return;
  r->setVelocity({v.x, std::fabs(v.y) * gkCritShootVector.y, v.z * gkCritShootVector.z});
  if (auto* pc = keeper->GetComponent<PlayerController2>()) pc->shootForceFuncChanger();
}

void ballStart::OnCollisionEnter(const eng::Collision& c) {
  const std::string tag = c.gameObject().tag;
  const std::string& n = c.gameObject().name;
  const PlayerInfo* toucher = playerByTag(tag);

  if (toucher) {
    if (u) u->lastHit = toucher->blue ? "blue" : "red";
    // Counts blue touches since the last red one; ground contacts leave it alone. Blue, blue,
    // ground, red gives 1, 2, 2, 0.
    if (toucher->blue) ++sektirmeSayac;
    else sektirmeSayac = 0;
    // A right leg that touches the ball pauses the minimum speed for a moment.
    std::string_view leg = n;
    if (leg.starts_with(toucher->blue ? "BluePlayer" : "RedPlayer") &&
        (leg.ends_with("LowerLeg_Right_jnt") || leg.ends_with("UpperLeg_Right_jnt")))
      ballMinZSyncFunc();
  }
  if (tag == "Ground") {
    if (auto* fx = ballEffects()) fx->PlayTopYereCarpma();
    // Only the first bounce after kick-off changes the mass; the flag also unlocks the minimum
    // speed.
    if (!topYereCarpti) {
      if (r) r->setMass(ballGamePlayMass);
      topYereCarpti = true;
    }
  }
  powerShot(c, tag);
  keeperBoost(c, tag);
  if (toucher) {
    ilkVurus = false;
    if (auto* fx = ballEffects()) fx->BallKickSound();
  }
  if (tag == "kaleDirekUst") {
    if (auto* fx = ballEffects()) {
      fx->PlayTopDirek();
      fx->PlayTopDirek();
    }
    if (auto* cam = findOn<FPSDisplay>(CameraName)) cam->ShakeCamDirek();
  }
  if (n == "Head_jnt" && !ilkCarpis && toucher && r) {
    // balllastHitTagName still holds the contact before this one. A header knocks the player down
    // only if a different player touched the ball last, so a bounce in between prevents it.
    const PlayerInfo* previous = playerByTag(balllastHitTagName);
    if (previous && previous != toucher && std::fabs(r->velocity().z) > kafaPunchForce)
      if (auto* pc = findOn<PlayerController2>(toucher->name)) pc->yikilFunc();
  }
  if (ilkCarpis && m && p && toucher) {
    // Only a first touch by the side whose turn it is cancels the pending delay and starts the
    // attack.
    if (m->sira_Red && !toucher->blue) {
      p->StopCoroutine("startDelay");
      p->defence_FirstRedAttack();
      eng::Log::info("kırmızı ilk carpıs yaptı");
    } else if (!m->sira_Red && toucher->blue) {
      p->StopCoroutine("startDelay_");
      p->defence_FirstRedAttack_();
      eng::Log::info("mavi ilk carpıs yaptı");
    }
  }
  // Both are updated last because the checks above need the old values. Any contact, even with the
  // ground, ends the first-contact phase until startFading sets it again.
  ilkCarpis = false;
  balllastHitTagName = tag;
}

}  // namespace game::soccer
