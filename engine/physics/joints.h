// 3D joints between the body on this object and a connected body: character (twist and
// swing limits, changeable at run time), hinge (limits, motor) and fixed.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/joint_ends.h"
#include "engine/physics/world_member.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace physics {
struct JointState;
}

// ---- limit and motor settings (angles in degrees) ---------------------------------------------
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
};
struct JointLimits {
  float min = 0, max = 0;
  float bounciness = 0;
};
struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;
  bool freeSpin = false;
};

// ---- the joint base ----------------------------------------------------------------------------
// Frames are taken from the bodies' poses when the joint is built (when both bodies are in
// the world). Without a connected body the joint logs an error and does nothing.
class Joint : public physics::WorldMember<Joint, physics::JointEnds<Vector3, Rigidbody, physics::JointState>> {
 public:
  Joint() = default;
  Joint(const Joint& o);
  ~Joint() override;

  Vector3 axis{1, 0, 0};                 // local to this object

  void setConnectedBody(Rigidbody* b);

  // ---- kinds (the world builds the constraint from these) ----
  enum class Kind { Character, Hinge, Fixed };
  virtual Kind kind() const = 0;

 protected:
  void limitsChanged();  // pushes run-time limit and motor changes to the built constraint
};

// ---- character joint ---------------------------------------------------------------------------
// Twist turns about `axis` between the low and high limits; swing 1 about `swingAxis`, swing 2
// about the axis normal to both, each symmetric.
class CharacterJoint final : public Joint {
  ENG_COMPONENT(CharacterJoint)

  Vector3 swingAxis{0, 1, 0};

  SoftJointLimit lowTwistLimit() const { return lowTwist_; }
  void setLowTwistLimit(SoftJointLimit l);
  SoftJointLimit highTwistLimit() const { return highTwist_; }
  void setHighTwistLimit(SoftJointLimit l);
  SoftJointLimit swing1Limit() const { return swing1_; }
  void setSwing1Limit(SoftJointLimit l);
  SoftJointLimit swing2Limit() const { return swing2_; }
  void setSwing2Limit(SoftJointLimit l);

  Kind kind() const override { return Kind::Character; }

 private:
  SoftJointLimit lowTwist_{-20, 0, 0};
  SoftJointLimit highTwist_{70, 0, 0};
  SoftJointLimit swing1_{40, 0, 0};
  SoftJointLimit swing2_{40, 0, 0};
};

// ---- hinge joint ---------------------------------------------------------------------------------
class HingeJoint final : public Joint {
  ENG_COMPONENT(HingeJoint)

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointLimits limits() const { return limits_; }
  void setLimits(JointLimits l);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor motor() const { return motor_; }
  void setMotor(JointMotor m);
  // Current angle (degrees) and speed (degrees per second) about the axis.
  float angle() const;
  float velocity() const;

  Kind kind() const override { return Kind::Hinge; }

 private:
  bool useLimits_ = false;
  JointLimits limits_;
  bool useMotor_ = false;
  JointMotor motor_;
};

// ---- fixed joint -----------------------------------------------------------------------------------
class FixedJoint final : public Joint {
  ENG_COMPONENT(FixedJoint)
  Kind kind() const override { return Kind::Fixed; }
};

}  // namespace eng
