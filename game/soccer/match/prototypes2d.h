// The two-dimensional prototypes of the soccer pieces, played with the keyboard on 2D
// physics: a kicker and a puncher ragdoll with their ground sensors, a head sensor, two
// zones that slow the ball and bumpers that knock it up. The ball is the object "Top".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/media/material.h"
#include "engine/physics/physics2d.h"

namespace game::soccer {

// ---- the kicker: jumps and swings its leg on Space ----
class PlayerController : public eng::Behaviour {
  ENG_COMPONENT(PlayerController)

  float balance_factor = -50;
  float ziplama_factor = 0;
  float guc_factor = -1100;
  eng::JointMotor2D motor2d, motor2del1, motor2del2;
  eng::Ref<eng::GameObject> tekmebacak;
  std::vector<eng::HingeJoint2D*> hingeJoints;
  bool jumpOnCD = false;
  bool leftOnGround = false, rightOnGround = false;

  static void registerMethods(eng::MethodTable& m);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void KickHold();
  void KickRelease();
  void freezePlayer();
  void unfreezePlayer();
  void resetPlayerPhysicsValues();
  eng::Routine startfixer();
  eng::Routine PlayerControllerCD();

  // The body's angle, 0 to 360.
  float angle() const;

 private:
  void setMotors(float sign);
  void setFrozen(bool frozen);
  eng::Rigidbody2D* limb(const char* name) const;
};

// A foot trigger under a kicker.
class GroundCheck : public eng::Behaviour {
  ENG_COMPONENT(GroundCheck)
  bool isLeft = false;
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

 private:
  void set(const eng::Collider2D& other, bool on);
};

// ---- the puncher: punches with both arms on Right Arrow and rights itself ----
class PlayerScript : public eng::Behaviour {
  ENG_COMPONENT(PlayerScript)

  eng::Ref<eng::GameObject> rightUpperArm, rightDownArm, leftUpperArm, leftDownArm, mouth;
  eng::JointMotor2D normalMotor;
  int sign = 1;
  std::vector<std::shared_ptr<eng::Material>> mouths;
  bool onGraound = false;
  bool sleepOnGraund = false;

  bool LeftOnGraund() const { return leftOnGraund; }
  void setLeftOnGraund(bool v) { leftOnGraund = v; }
  bool RightOnGraound() const { return rightOnGraound; }
  void setRightOnGraound(bool v) { rightOnGraound = v; }

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void Update() override;

  void PunchArrived();
  void PunchIt();
  void PullIt();
  void LeftHit();
  void RightHit();
  void LeftPull();
  void RightPull();
  void HaciYatmaz();
  eng::Routine SleepCD();
  float angle() const;

 private:
  void drive(const eng::Ref<eng::GameObject>& part, float speed);
  void showMouth(size_t i);
  bool leftOnGraund = false, rightOnGraound = false;
};

// A leg collider of a puncher.
class LegGraundCheck : public eng::Behaviour {
  ENG_COMPONENT(LegGraundCheck)
  bool LeftOrLeg = false;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;

 private:
  void set(const eng::Collision2D& c, bool on);
};

// A head sensor: it only compares what touched it.
class HeadCollider : public eng::Behaviour {
  ENG_COMPONENT(HeadCollider)
  std::string tag;
  bool lastMatched = false;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

// ---- the ball-slowing zones "areaEffectorRight" and "areaEffectorLeft" ----
class areaEffector : public eng::Behaviour {
  ENG_COMPONENT(areaEffector)

  bool rightEffect = false, leftEffect = false;
  bool rightFirstHit_inNewRound = false, leftFirstHit_inNewRound = false;

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  eng::Routine rightHit();
  eng::Routine leftHit();
};

// ---- a bumper that knocks the ball up ----
class shooterShoot : public eng::Behaviour {
  ENG_COMPONENT(shooterShoot)

  eng::Color greenColor{1, 1, 1, 1};
  eng::Color redColor{1, 0, 0, 1};
  bool canShoot = false;

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  eng::Routine shoot();

 private:
  void showColor(const eng::Color& c);
};

}  // namespace game::soccer
