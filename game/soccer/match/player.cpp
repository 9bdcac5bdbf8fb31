/*
 * Drives the ragdoll footballers: torque keeps each body upright, a button press becomes a hop and
 * a leg swing, and a hit from another player's leg pushes the body. Sensors on the body parts
 * report ground contact to the controller, where FixedUpdate uses it for balance and KickHold for
 * jumping. A swing raises isShootingNow on the kicker; the victim's sensor checks it before
 * passing the hit to its own controller. Short coroutines close flags for a moment so that one
 * contact does not set off the same reaction over and over. Start records the poses that the
 * kick-off reset later restores.
 */
#include "game/soccer/match/player.h"

#include <cmath>

#include "game/soccer/match/main_script.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Vector3;

// The coroutines below are started and stopped by these strings, so a routine's name here and in
// its StartCoroutine call must change together.
void PlayerController2::registerMethods(eng::MethodTable& m) {
  m.method("yikilFunc", &PlayerController2::yikilFunc)
      .method("shootForceFuncChanger", &PlayerController2::shootForceFuncChanger)
      .method("shootSoundFuncChanger", &PlayerController2::shootSoundFuncChanger)
      .method("shootFriendSoundFuncChanger", &PlayerController2::shootFriendSoundFuncChanger)
      .method("balanceToKickFuncChanger", &PlayerController2::balanceToKickFuncChanger)
      .method("balanceFlagFuncChanger", &PlayerController2::balanceFlagFuncChanger)
      .method("groundController", &PlayerController2::groundController)
      .method("resetPlayerPhysicsValues", &PlayerController2::resetPlayerPhysicsValues)
      .method("freezePlayer", &PlayerController2::freezePlayer)
      .method("unfreezePlayer", &PlayerController2::unfreezePlayer)
      .method("LegMethodShoot1", &PlayerController2::LegMethodShoot1)
      .method("LegMethodRelease1", &PlayerController2::LegMethodRelease1)
      .method("LegMethodShoot2", &PlayerController2::LegMethodShoot2)
      .method("LegMethodRelease2", &PlayerController2::LegMethodRelease2)
      .method("KickHold", &PlayerController2::KickHold)
      .method("KickRelease", &PlayerController2::KickRelease)
      .routine("balanceToKickNumChanger", &PlayerController2::balanceToKickNumChanger)
      .routine("balanceFlagNumChanger", &PlayerController2::balanceFlagNumChanger)
      .routine("balanceFlag4NumChanger", &PlayerController2::balanceFlag4NumChanger)
      .routine("shootSoundNumChanger", &PlayerController2::shootSoundNumChanger)
      .routine("shootFriendSoundNumChanger", &PlayerController2::shootFriendSoundNumChanger)
      .routine("shootForceNumChanger", &PlayerController2::shootForceNumChanger)
      .routine("PlayerControllerCD", &PlayerController2::PlayerControllerCD)
      .routine("yikilNumerator", &PlayerController2::yikilNumerator);
}

// Without a player record the side comes from the object's name; rfind with position 0 matches
// only a name that begins with "Blue".
bool PlayerController2::isBlue() const { return info_ ? info_->blue : name().rfind("Blue", 0) == 0; }

// Degrees from 0 to 360, not signed: a lean of 10 degrees the other way reads as 350. The bands
// below are written for that.
float PlayerController2::pitch() const { return transform().eulerAngles().x; }

// Visits the parts first and the root body last, skipping empty slots and parts without a
// Rigidbody.
template <class F>
void PlayerController2::forEachBody(F&& f) {
  for (auto& part : physicsParts_)
    if (part)
      if (auto* rb = part->GetComponent<eng::Rigidbody>()) f(*rb);
  if (r) f(*r);
}

// ---- set-up ----

void PlayerController2::Awake() {
  r = GetComponent<eng::Rigidbody>();
  info_ = playerByName(name());
}

void PlayerController2::OnEnable() {
  if (r && playerByName(name())) r->setCenterOfMass(Vector3::zero());
}

void PlayerController2::Start() {
  if (eng::Transform* s = transform().Find("playerShadow_")) {
    shadowProjector = &s->gameObject();
    s->gameObject().name = "playerShadow_" + name();
    // Detached so that the shadow does not tilt and tumble with the body; from here on Update must
    // place it. The player's name is added above to keep the shadows apart.
    s->SetParent(nullptr);
  }
  shadowFollowEnabled = true;
  if (partsMassChange) {
    // Stays index for index with physicsParts_; a part without a body keeps the filler 1. Update
    // multiplies these stored masses.
    partsMassValue.resize(physicsParts_.size(), 1.0f);
    for (size_t i = 0; i < physicsParts_.size(); ++i)
      if (physicsParts_[i])
        if (auto* rb = physicsParts_[i]->GetComponent<eng::Rigidbody>()) partsMassValue[i] = rb->mass();
  }
  restPoses_.clear();
  // Empty parts get a default pose too, so that an index means the same part in both lists.
  for (auto& part : physicsParts_)
    restPoses_.emplace_back(part ? part->transform().localPosition() : Vector3{},
                            part ? part->transform().localRotation() : eng::Quaternion{});
  forEachBody([](eng::Rigidbody& b) { b.setInterpolation(eng::RigidbodyInterpolation::Interpolate); });
}

// ---- every frame ----

void PlayerController2::Update() {
  if (!r) return;
  if (centerOffMassChange && r->centerOfMass() != centerOffMass_) r->setCenterOfMass(centerOffMass_);
  for (size_t i = 0; i < physicsParts_.size(); ++i) {
    auto* rb = physicsParts_[i] ? physicsParts_[i]->GetComponent<eng::Rigidbody>() : nullptr;
    if (!rb) continue;
    if (partsMassChange2 && i < partsMassValue.size()) {
      // Starts from the stored mass, not the current one, so the multiplier does not pile up frame
      // after frame: 2 with a multiplier of 1.5 stays at 3. Zero or negative results are not
      // applied.
      float want = partsMassValue[i] * massMultiplier;
      if (want > 0 && rb->mass() != want) rb->setMass(want);
    }
    if (partsMassChange3) rb->setMaxAngularVelocity(maxAng);
  }
  r->setMaxAngularVelocity(maxAng);

  if (name() == "BluePlayer2") {
    if (eng::Input::GetDevKeyDown(devkey::TiltBack)) r->AddTorque({-16500, 0, 0});
    if (eng::Input::GetDevKeyDown(devkey::TiltForward)) r->AddTorque({16500, 0, 0});
  }

  float p = pitch();
  // The sides face opposite ways, so the same band means opposite things: at pitch 30 blue has
  // oneYatik set and red arkayaYatik. Within 10 degrees of upright both are false.
  bool forwardBand = p > 10 && p < 90, backBand = p > 270 && p < 350;
  oneYatik = isBlue() ? forwardBand : backBand;
  arkayaYatik = isBlue() ? backBand : forwardBand;

  if (shadowFollowEnabled && shadowProjector) {
    // The shadow stays at height 0.01 and slides along x and z by the body's height. With a zero
    // follow vector, a body at (1, 2, 5) puts it at (-1, 0.01, 3).
    Vector3 b = transform().position();
    shadowProjector->transform().setPosition(
        {b.x - b.y - shadowProjectorFollowVector.x, 0.01f, b.z - b.y - shadowProjectorFollowVector.z});
  }
}

// ---- every physics step: the balance ----

void PlayerController2::balanceTorque(float factor) {
  // The torque grows with the tilt and changes sign between the two sides. If both limits include
  // them, pitch 20 gives balance_factor * 20 / balancePercentFactor and pitch 340 the same amount
  // negated, since 360 - 340 is 20.
  float p = pitch();
  if (balanceUpLimits.x < p && p < balanceUpLimits.y)
    r->AddTorque({balance_factor * (p / balancePercentFactor) * factor, 0, 0});
  if (balanceDownLimits.x < p && p < balanceDownLimits.y)
    r->AddTorque({-(balance_factor * ((360 - p) / balancePercentFactor)) * factor, 0, 0});
}

void PlayerController2::FixedUpdate() {
  if (!r) return;
  // One foot on the ground is enough, but all three flags must be open: the first closes during a
  // knock-down, the second after a kick received, the third after a jump or landing.
  if ((leftLegOnGround || rightLegOnGround) && balanceToBalance && balanceToBalance2 && balanceToBalance3)
    balanceTorque(1);
  // Extra torque for fast pressing, given only while the ball is ahead of the player. It needs no
  // ground contact and comes on top of the normal balance.
  if (isSpamming && Top_) {
    float bz = Top_->transform().position().z, z = transform().position().z;
    if (isBlue() ? bz > z : bz < z) balanceTorque(spammingBalanceForce);
  }
  // The limits below are skipped during a knock-down, so the head-shot impulse can spin the body
  // freely.
  if (isStunnedKafaPunch) return;
  Vector3 w = r->angularVelocity();
  // A clipped spin also loses its y and z parts. With maxAngular at 1.85, an x spin of 3 becomes
  // exactly (1.85, 0, 0).
  if (w.x > maxAngular) r->setAngularVelocity({maxAngular, 0, 0});
  else if (w.x < -maxAngular) r->setAngularVelocity({-maxAngular, 0, 0});
  // Only speed along the pitch is capped; x and y pass through, so jumps and falls keep their own
  // speed.
  Vector3 v = r->velocity();
  if (std::fabs(v.z) > maxVelocity) r->setVelocity({v.x, v.y, v.z > 0 ? maxVelocity : -maxVelocity});
}

// ---- being kicked ----

void PlayerController2::shootSoundFuncChanger() {
  if (!kickSoundEnableFlag) return;
  StartCoroutine("shootSoundNumChanger");
  // Balance is interrupted along with the push, otherwise the upright torque would work against
  // the kick at once.
  balanceToKickFuncChanger();
  tekmeYedi(tekmeYemeFactor, 1, 1);
}

// A teammate's kick pushes without breaking the balance, and Direction -1 sends it forward instead
// of back.
void PlayerController2::shootFriendSoundFuncChanger() {
  if (!kickFriendSoundEnableFlag) return;
  StartCoroutine("shootFriendSoundNumChanger");
  tekmeYedi(tekmeYemeFactor, 1, -1);
}

void PlayerController2::tekmeYedi(Vector3 force, float percent, int Direction) {
  // percent is a divisor, so 0 is refused and larger values weaken the hit. With Direction 1, a z
  // force of 100 and percent 2, blue is pushed by -50 and red by +50.
  if (!r || percent == 0) return;
  float s = isBlue() ? 1.0f : -1.0f;
  if (Direction == -1) {
    r->AddForce({0, 0, s * force.z / percent});
  } else if (Direction == 1) {
    r->AddForce(force * (-s / percent));
    r->AddTorque({-s * tekmeTorque / percent, 0, 0});
  }
}

void PlayerController2::yikilFunc() {
  // A player already down cannot be knocked down again, so the two seconds are not extended.
  if (isStunnedKafaPunch) return;
  StopCoroutine("yikilNumerator");
  StartCoroutine("yikilNumerator");
}

eng::Routine PlayerController2::yikilNumerator() {
  if (auto* fx = effects()) {
    fx->PlaykafaPunch();
    fx->PlaykafaPunch();
  }
  balanceToBalance = false;
  isStunnedKafaPunch = true;
  maxAngular = 5;
  // Impulse applies the whole turn at once. The sign tips each side backwards: blue towards
  // negative pitch, red towards positive.
  if (r) r->AddTorque({(isBlue() ? -1.0f : 1.0f) * kafaHeadShotTorq, 0, 0}, eng::ForceMode::Impulse);
  co_await eng::Wait(2);
  maxAngular = 1.85f;
  balanceToBalance = true;
  isStunnedKafaPunch = false;
}

// ---- the short timers ----

void PlayerController2::shootForceFuncChanger() {
  if (shootForceEnableFlag) StartCoroutine("shootForceNumChanger");
}
void PlayerController2::balanceToKickFuncChanger() {
  if (balanceToBalance2) StartCoroutine("balanceToKickNumChanger");
}
void PlayerController2::balanceFlagFuncChanger() {
  // Skips the pause when the player already leans either way, since the balance is needed then.
  // balanceToBalance4 also blocks it just after a kick-off reset.
  if (balanceToBalance3 && balanceToBalance4 && !oneYatik && !arkayaYatik) StartCoroutine("balanceFlagNumChanger");
}
void PlayerController2::groundController() {
  // Set at the jump and cleared by the next leg contact with the ground, so it works as "a landing
  // is still due" rather than as a contact flag.
  isOnGroundCertainlyFlag = true;
  balanceFlagFuncChanger();
}

eng::Routine PlayerController2::balanceToKickNumChanger() { return closeFor(balanceToBalance2, 0.5); }
eng::Routine PlayerController2::balanceFlagNumChanger() { return closeFor(balanceToBalance3, 0.3); }
eng::Routine PlayerController2::balanceFlag4NumChanger() { return closeFor(balanceToBalance4, 0.3); }
eng::Routine PlayerController2::shootSoundNumChanger() { return closeFor(kickSoundEnableFlag, 0.2); }
eng::Routine PlayerController2::shootFriendSoundNumChanger() { return closeFor(kickFriendSoundEnableFlag, 0.2); }
eng::Routine PlayerController2::shootForceNumChanger() { return closeFor(shootForceEnableFlag, 1.5); }
// Reopens KickHold's jump half 0.1 s after a hop.
eng::Routine PlayerController2::PlayerControllerCD() {
  co_await eng::Wait(0.1);
  jumpOnCD = false;
}

// ---- kick-off reset and freeze ----

void PlayerController2::resetPlayerPhysicsValues() {
  // Also ends a freeze, since every body leaves here non-kinematic. The size test below covers a
  // reset that comes before Start has recorded the poses.
  for (size_t i = 0; i < physicsParts_.size(); ++i) {
    if (!physicsParts_[i]) continue;
    // A tangled ragdoll starts the next kick-off in its authored pose.
    if (i < restPoses_.size()) {
      physicsParts_[i]->transform().setLocalPosition(restPoses_[i].first);
      physicsParts_[i]->transform().setLocalRotation(restPoses_[i].second);
    }
    if (auto* rb = physicsParts_[i]->GetComponent<eng::Rigidbody>()) {
      rb->setIsKinematic(true);
      rb->setIsKinematic(false);
    }
  }
  if (r) {
    r->setIsKinematic(true);
    r->setIsKinematic(false);
    // The root's motion is zeroed explicitly as well; the parts rely on the switch through
    // kinematic alone.
    r->setVelocity(Vector3::zero());
    r->setAngularVelocity(Vector3::zero());
  }
  transform().setEulerAngles({0, 0, 0});
  // Stopping the routine means its closing lines never run, so the three values it would have
  // restored are set by hand here.
  StopCoroutine("yikilNumerator");
  isStunnedKafaPunch = false;
  balanceToBalance = true;
  maxAngular = 1.85f;
  // Puts the press detector back to its first turn, so presses from before the kick-off are not
  // paired with later ones.
  isSpammingTime1 = 0;
  isSpammingTime2 = 0;
  isSpammingTurn1 = true;
  isSpammingTurn2 = false;
  isSpamControlStarted = false;
  isSpamming = false;
  // Holds balanceToBalance4 closed for 0.3 s so that the feet settling on the ground do not switch
  // the balance off.
  StartCoroutine("balanceFlag4NumChanger");
}

void PlayerController2::freezePlayer() {
  forEachBody([](eng::Rigidbody& b) { b.setIsKinematic(true); });
}
void PlayerController2::unfreezePlayer() {
  forEachBody([](eng::Rigidbody& b) { b.setIsKinematic(false); });
}

// ---- the kicking leg ----

eng::CharacterJoint* PlayerController2::legJoint() const {
  return shooterLeg ? shooterLeg->GetComponent<eng::CharacterJoint>() : nullptr;
}

// Works on a copy of the limit, so only the angle changes and the joint's other limit settings are
// written back as read. Suffix 1 drives the high limit and suffix 2 the low one.
void PlayerController2::LegMethodShoot1(float deger) {
  if (auto* j = legJoint()) {
    auto l = j->highTwistLimit();
    l.limit = deger;
    j->setHighTwistLimit(l);
  }
}
void PlayerController2::LegMethodRelease1(float deger) { LegMethodShoot1(deger); }
void PlayerController2::LegMethodShoot2(float deger) {
  if (auto* j = legJoint()) {
    auto l = j->lowTwistLimit();
    l.limit = deger;
    j->setLowTwistLimit(l);
  }
}
void PlayerController2::LegMethodRelease2(float deger) { LegMethodShoot2(deger); }

// All four go together because swing and release write the same two limits; a survivor would fight
// the new tween.
void PlayerController2::killLegTweens() {
  legShootTween1.kill();
  legShootTween2.kill();
  legReleaseTween1.kill();
  legReleaseTween2.kill();
}

eng::TweenHandle PlayerController2::legTween(bool high, float to, float seconds) {
  eng::CharacterJoint* j = legJoint();
  if (!j) return {};
  // Small captures keep the tween's callbacks off the heap; the tween dies with this player.
  PlayerController2* self = this;
  // The getter supplies the present limit, so a release begun in mid-swing returns from where the
  // leg is instead of jumping.
  return eng::Tween::to([j, high] { return high ? j->highTwistLimit().limit : j->lowTwistLimit().limit; },
                        [self, high](float v) { high ? self->LegMethodShoot1(v) : self->LegMethodShoot2(v); }, to,
                        seconds)
      .linkTo(*this);
}

// Has two halves: the hop, limited by jumpOnCD, and the leg swing, which runs on every call, so a
// press during the cooldown still kicks.
void PlayerController2::KickHold() {
  if (!jumpOnCD) {
    float t = eng::Time::time();
    // Presses alternate between two time slots, so the newest can be measured against the one
    // before it.
    bool odd = isSpammingTurn1 && !isSpammingTurn2, even = !isSpammingTurn1 && isSpammingTurn2;
    if (odd) {
      isSpammingTime1 = t;
      isSpammingTurn1 = false;
      isSpammingTurn2 = true;
    } else if (even) {
      isSpammingTime2 = t;
      isSpammingTurn1 = true;
      isSpammingTurn2 = false;
      isSpamControlStarted = true;
    }
    // Waits for a second press, so the first is not compared with an empty slot. Presses at 10.0
    // and 10.2 s count as spamming; one at 10.6 s, 0.4 s later, ends it.
    if (isSpamControlStarted) {
      if (odd) isSpamming = isSpammingTime1 - isSpammingTime2 <= 0.25f;
      if (even) isSpamming = isSpammingTime2 - isSpammingTime1 <= 0.25f;
    }

    if ((leftLegOnGround || rightLegOnGround) && !isStunnedKafaPunch && r) {
      float z = transform().position().z;
      Vector3 b = Top_ ? Top_->transform().position() : Vector3{};
      Vector3 u = transform().up();
      bool ahead = isBlue() ? b.z > z : b.z < z;
      // While spamming close behind a low ball, within 5 units and under 2.5 high, the ordinary
      // hop force is held back and the player only kicks and balances.
      bool nearBall = isSpamming && ahead && std::fabs(b.z - z) <= 5 && b.y < 2.5f;
      float uy = std::fabs(u.y);
      bool apply = false;
      Vector3 f;
      const std::string& n = name();
      if (n == "BluePlayer1") {
        // Past -8.6 a fixed z force replaces the lean. Otherwise, level with or beyond the ball,
        // the hop is forced towards negative z; behind it, the hop follows the body's lean.
        if (z < -8.6f) { f = Vector3{0, uy, playerGoalAuterForce} * ziplama_factorGK_; apply = true; }
        else if (z >= b.z) { f = Vector3{0, uy, -std::fabs(u.z * vector3UpY)} * ziplama_factor; apply = true; }
        else if (!nearBall) { f = Vector3{0, uy, u.z * vector3UpY} * ziplama_factor; apply = true; }
      } else if (n == "RedPlayer1") {
        if (z > 8.6f) { f = Vector3{0, uy, -playerGoalAuterForce} * ziplama_factorGK_; apply = true; }
        else if (z <= b.z) { f = Vector3{0, uy, std::fabs(u.z * vector3UpY)} * ziplama_factor; apply = true; }
        else if (!nearBall) { f = Vector3{0, uy, u.z * vector3UpY} * ziplama_factor; apply = true; }
      } else if (n == "BluePlayer2") {
        // The second players have no case for having passed the ball: they follow their lean,
        // scaled by transformPower.z, and use ziplama_factor even beyond 8.6.
        if (z < -8.6f) { f = Vector3{0, uy, playerGoalAuterForce} * ziplama_factor; apply = true; }
        else if (!nearBall) { f = Vector3{0, uy, u.z * transformPower.z} * ziplama_factor; apply = true; }
      } else if (n == "RedPlayer2") {
        if (z > 8.6f) { f = Vector3{0, uy, -playerGoalAuterForce} * ziplama_factor; apply = true; }
        else if (!nearBall) { f = Vector3{0, uy, u.z * transformPower.z} * ziplama_factor; apply = true; }
      }
      // With no force chosen, no landing is awaited either, but the cooldown and the jump sound
      // below still happen.
      if (apply) {
        r->AddForce(f);
        groundController();
      }
      jumpOnCD = true;
      if (auto* fx = effects()) fx->PlayJump();
      StartCoroutine("PlayerControllerCD");
    }
  }

  if (!info_) return;
  if (isStunnedKafaPunch) {
    // The swing and release are cut off where they are, and isShootingNow keeps its value.
    killLegTweens();
    return;
  }
  float p = pitch();
  // Mirror images of one forward lean: 65 to 90 for blue is 270 to 295 for red, as 360 - 295 is
  // 65. So far over, the leg swings to about a third of the angle in half the time.
  bool tiltedFar = isBlue() ? (p > 65 && p < 90) : (p > 270 && p < 295);
  killLegTweens();
  if (tiltedFar) {
    legShootTween2 = legTween(false, 36, legShootTime * 0.5f);
    legShootTween1 = legTween(true, 38, legShootTime * 0.5f);
    isShootingNow = true;
  } else {
    legShootTween2 = legTween(false, 98, legShootTime);
    legShootTween1 = legTween(true, 100, legShootTime);
    isShootingNow = true;
    if (auto* fx = effects()) fx->playJumpUp();
  }
}

void PlayerController2::KickRelease() {
  killLegTweens();
  legReleaseTween2 = legTween(false, -5, legReleaseTime);
  legReleaseTween1 = legTween(true, 5, legReleaseTime);
  // Cleared at once, although the leg is still on its way back, so a touch during the return does
  // not count as a kick.
  isShootingNow = false;
}

// ---- the body-part sensor ----

void CheckOnGorund::Awake() {
  if (const PlayerInfo* p = playerByTag(tag())) {
    thisParent = eng::GameObject::Find(p->name);
    if (thisParent) pc = thisParent->GetComponent<PlayerController2>();
  }
}

void CheckOnGorund::Start() {
  // Tries again if the player could not be found during Awake.
  if (!thisParent) Awake();
  m = findMain();
  blue1 = eng::GameObject::Find("BluePlayer1");
  blue2 = eng::GameObject::Find("BluePlayer2");
  red1 = eng::GameObject::Find("RedPlayer1");
  red2 = eng::GameObject::Find("RedPlayer2");
}

void CheckOnGorund::setLegFlag(bool on) {
  if (!pc) return;
  if (thisLegName == "Left") pc->leftLegOnGround = on;
  else if (thisLegName == "Right") pc->rightLegOnGround = on;
}

void CheckOnGorund::OnCollisionEnter(const eng::Collision& c) {
  if (isThisLeg && c.gameObject().CompareTag("Ground") && pc) {
    setLegFlag(true);
    pc->balanceFlagFuncChanger();
    // Only the first contact after a hop plays the landing sound; the second foot finds the flag
    // already cleared.
    if (pc->isOnGroundCertainlyFlag) {
      pc->isOnGroundCertainlyFlag = false;
      if (auto* fx = effects()) fx->playJumpDown();
    }
  }
  // Outside the leg test because a kick can land on any body part that carries this sensor.
  kickHit(c);
}

void CheckOnGorund::OnCollisionStay(const eng::Collision& c) {
  // Leaving one ground collider clears the flag even if the leg still rests on another; this
  // raises it again while contact lasts.
  if (isThisLeg && c.gameObject().CompareTag("Ground")) setLegFlag(true);
}

void CheckOnGorund::OnCollisionExit(const eng::Collision& c) {
  if (isThisLeg && c.gameObject().CompareTag("Ground")) setLegFlag(false);
}

// Runs on the victim's side: this sensor's player was touched, and the other object's name tells
// whose kicking leg it was. Touches by other objects or by the player's own leg are dropped.
void CheckOnGorund::kickHit(const eng::Collision& c) {
  if (!pc || !m || !thisParent) return;
  const PlayerInfo* victim = playerByName(thisParent->name);
  const std::string& n = c.gameObject().name;
  const PlayerInfo* kicker = nullptr;
  for (const PlayerInfo& p : Players)
    if (n == p.kickLeg) kicker = &p;
  if (!victim || !kicker || kicker == victim) return;
  eng::GameObject* kickerObj = eng::GameObject::Find(kicker->name);
  auto* kpc = kickerObj ? kickerObj->GetComponent<PlayerController2>() : nullptr;
  if (!kpc || !kpc->isShootingNow) return;
  if (kicker->blue != victim->blue) {
    // Two locks must be open, one on the victim and one on the main script, so one kick touching
    // several parts gives a single punch and puff of smoke.
    if (!pc->kickSoundEnableFlag || !m->kickFlagEnable) return;
    if (auto* fx = effects()) fx->playPunch();
    if (m->hitSmokeObj && c.contactCount() > 0) {
      eng::GameObject* smoke =
          eng::Instantiate(*m->hitSmokeObj, c.GetContact(0).point, eng::Quaternion::identity());
      if (smoke) smoke->SetActive(true);
    }
    // Called while kickSoundEnableFlag is still open, because it tests that flag itself and would
    // otherwise skip the push.
    pc->shootSoundFuncChanger();
    m->kickFlagFuncChanger();
    return;
  }
  if (!pc->FriendlyFireTekme || !pc->kickFriendSoundEnableFlag || !m->kickFriendFlagEnable) return;
  float vz = thisParent->transform().position().z, kz = kickerObj->transform().position().z;
  // A teammate is pushed only when standing ahead of the kicker: a blue victim at z 3 with the
  // kicker at 5 is left alone, while one at 7 is sent further forward.
  if (victim->blue ? vz <= kz : vz >= kz) return;
  if (auto* fx = effects()) fx->playPunch();
  pc->shootFriendSoundFuncChanger();
  m->kickFriendFlagFuncChanger();
}

}  // namespace game::soccer
