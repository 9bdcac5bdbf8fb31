// 2D physics in the x-y plane (Box2D): bodies, box and circle colliders, hinge joints with a
// motor, and what 2D contact events receive. Angles are degrees here, radians only inside.
#pragma once

#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/contact_report.h"
#include "engine/physics/joint_ends.h"
#include "engine/physics/world_member.h"

namespace eng {

class PhysicsWorld;
namespace physics {
struct World2D;
struct Body2DState;
struct Collider2DState;
struct Joint2DState;
}

// ---- the body ------------------------------------------------------------------------------
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public physics::WorldMember<Rigidbody2D, Component> {
  ENG_COMPONENT(Rigidbody2D)

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);  // settings only
  ~Rigidbody2D() override;

  // ---- settings ----
  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  float mass() const { return mass_; }
  void setMass(float m);  // must be finite and > 0
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Local to the object. Until set, it follows the colliders.
  Vector2 centerOfMass() const;
  void setCenterOfMass(Vector2 local);
  Vector2 worldCenterOfMass() const;

  // ---- state ----
  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  Vector2 position() const;
  float rotation() const;  // degrees
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  // ---- forces: applied by the next step, then cleared ----
  void AddForce(Vector2 f, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vector2 f, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float t, ForceMode2D mode = ForceMode2D::Force);

  // Engine bookkeeping.
  physics::Body2DState* state_ = nullptr;

 private:
  friend struct physics::World2D;
  bool refuse(const char* what, Vector2 v) const;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool comSet_ = false;
  Vector2 com_;
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second, kept while outside the world
};

// ---- colliders -----------------------------------------------------------------------------------
// Settings may change at any time; the world picks them up before the next step.
class Collider2D : public physics::WorldMember<Collider2D, Behaviour> {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset;
  float friction = 0.4f;
  float bounciness = 0.0f;

  Rigidbody2D* attachedRigidbody() const;
  bool wantsFrameCalls() const override { return false; }

  enum class Shape { Box, Circle };
  // A box reads its size, a circle its radius.
  struct ShapeParams {
    Vector2 size{};
    float radius = 0;
    bool operator==(const ShapeParams&) const = default;
  };
  virtual Shape shapeType() const = 0;
  virtual ShapeParams shapeParams() const = 0;

  // Engine bookkeeping.
  physics::Collider2DState* state_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
  ENG_COMPONENT(BoxCollider2D)
  Vector2 size{1, 1};
  Shape shapeType() const override { return Shape::Box; }
  ShapeParams shapeParams() const override { return {.size = size}; }
};

class CircleCollider2D final : public Collider2D {
  ENG_COMPONENT(CircleCollider2D)
  float radius = 0.5f;
  Shape shapeType() const override { return Shape::Circle; }
  ShapeParams shapeParams() const override { return {.radius = radius}; }
};

// ---- hinge joint -----------------------------------------------------------------------------------
struct JointMotor2D {
  float motorSpeed = 0;        // degrees per second of this body relative to the connected one
  float maxMotorTorque = 10000;
};
struct JointAngleLimits2D {
  float min = 0, max = 359;    // degrees
};

// Pins this object's body to the connected body at `anchor` (local to this object).
class HingeJoint2D final
    : public physics::WorldMember<HingeJoint2D, physics::JointEnds<Vector2, Rigidbody2D, physics::Joint2DState>> {
  ENG_COMPONENT(HingeJoint2D)

  HingeJoint2D() = default;
  HingeJoint2D(const HingeJoint2D& o);
  ~HingeJoint2D() override;

  void setConnectedBody(Rigidbody2D* b);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D m);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(JointAngleLimits2D l);
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 private:
  void changed();
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

// ---- contacts ------------------------------------------------------------------------------------
struct ContactPoint2D {
  Vector2 point;    // world
  Vector2 normal;   // pointing from the other collider towards this one
  float separation = 0;
  Collider2D* collider = nullptr;       // the receiver's collider
  Collider2D* otherCollider = nullptr;
};

class Collision2D : public physics::ContactReport<ContactPoint2D, Collider2D, Rigidbody2D, Vector2, 2> {
 public:
  Collider2D& otherCollider() const { return *self_; }

  Collider2D* self_ = nullptr;  // the receiver's collider
};

}  // namespace eng
