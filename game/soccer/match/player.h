// The ragdoll players: the controller on each player's main body (balance, jump-kick, being
// kicked and knocked over, kick-off reset, freeze) and the contact sensor on its body parts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

class PlayerController2 : public eng::Behaviour {
  ENG_COMPONENT(PlayerController2)
  static constexpr int executionOrder = 10;

  // ---- body ----
  std::vector<eng::Ref<eng::GameObject>> physicsParts_;  // element 1 is the head
  std::vector<float> partsMassValue;
  float massMultiplier = 2;
  float maxAng = 70;
  eng::Vector3 centerOffMass_;
  eng::Rigidbody* r = nullptr;

  // ---- balance ----
  eng::Vector2 balanceUpLimits;
  eng::Vector2 balanceDownLimits;
  float balance_factor = -50;
  float balancePercentFactor = 10;
  float spammingBalanceForce = 0;
  float maxAngular = 1.4f;
  float maxVelocity = 8.2f;

  // ---- jump and kick ----
  float ziplama_factor = 0;
  float ziplama_factorGK_ = 0;
  float playerGoalAuterForce = 1.06f;
  float vector3UpY = 1.16f;
  eng::Vector3 transformPower;
  eng::Ref<eng::GameObject> shooterLeg;
  float legShootTime = 0.35f;
  float legReleaseTime = 0.35f;
  eng::TweenHandle legShootTween1, legShootTween2, legReleaseTween1, legReleaseTween2;
  eng::Ref<eng::GameObject> Top_;
  float isSpammingTime1 = 0, isSpammingTime2 = 0;
  bool isSpammingTurn1 = true, isSpammingTurn2 = false, isSpamControlStarted = false, isSpamming = false;

  // ---- being kicked and knocked over ----
  eng::Vector3 tekmeYemeFactor;
  float tekmeTorque = 1000;
  float kafaHeadShotTorq = 4000;
  bool FriendlyFireTekme = true;

  // ---- flags ----
  bool leftLegOnGround = false, rightLegOnGround = false;
  bool isOnGroundCertainlyFlag = true;
  bool jumpOnCD = false;
  bool balanceToBalance = true, balanceToBalance2 = true, balanceToBalance3 = true, balanceToBalance4 = true;
  bool shootForceEnableFlag = true;
  bool isShootingNow = false;
  bool isStunnedKafaPunch = false;
  bool kickSoundEnableFlag = true, kickFriendSoundEnableFlag = true;
  bool oneYatik = false, arkayaYatik = false;
  bool centerOffMassChange = true, partsMassChange = true, partsMassChange2 = true, partsMassChange3 = true;
  bool shadowFollowEnabled = false;

  // ---- shadow ----
  eng::Ref<eng::GameObject> shadowProjector;
  eng::Vector3 shadowProjectorFollowVector;

  static void registerMethods(eng::MethodTable& m);

  // ---- operations ----
  void yikilFunc();
  void shootForceFuncChanger();
  void shootSoundFuncChanger();
  void shootFriendSoundFuncChanger();
  void balanceToKickFuncChanger();
  void balanceFlagFuncChanger();
  void groundController();
  void tekmeYedi(eng::Vector3 force, float percent, int Direction);
  void resetPlayerPhysicsValues();
  void freezePlayer();
  void unfreezePlayer();
  void LegMethodShoot1(float deger);
  void LegMethodRelease1(float deger);
  void LegMethodShoot2(float deger);
  void LegMethodRelease2(float deger);
  // The jump and the leg swing of the kick buttons.
  void KickHold();
  void KickRelease();

  // ---- timers ----
  eng::Routine balanceToKickNumChanger();
  eng::Routine balanceFlagNumChanger();
  eng::Routine balanceFlag4NumChanger();
  eng::Routine shootSoundNumChanger();
  eng::Routine shootFriendSoundNumChanger();
  eng::Routine shootForceNumChanger();
  eng::Routine PlayerControllerCD();
  eng::Routine yikilNumerator();

  bool isBlue() const;
  // The pitch: the x Euler angle of the player's rotation, 0 to 360.
  float pitch() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  eng::CharacterJoint* legJoint() const;
  void killLegTweens();
  // Tweens one twist limit of the kicking leg from its current value.
  eng::TweenHandle legTween(bool high, float to, float seconds);
  void balanceTorque(float factor);
  template <class F> void forEachBody(F&& f);
  const PlayerInfo* info_ = nullptr;
  // The parts' authored local poses, restored at each kick-off.
  std::vector<std::pair<eng::Vector3, eng::Quaternion>> restPoses_;
};

// On each body part: ground contact of the legs and kick hits on the part's player.
class CheckOnGorund : public eng::Behaviour {
  ENG_COMPONENT(CheckOnGorund)

  bool isThisLeg = false;
  std::string thisLegName;  // "Left" or "Right"
  eng::Ref<eng::GameObject> thisParent;
  eng::Ref<PlayerController2> pc;
  eng::Ref<MainScript> m;
  eng::Ref<eng::GameObject> blue1, blue2, red1, red2;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  void OnCollisionExit(const eng::Collision& c) override;

 private:
  void setLegFlag(bool on);
  void kickHit(const eng::Collision& c);
};

}  // namespace game::soccer
