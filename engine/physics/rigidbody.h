// 3D rigid bodies and constant forces. A body is made of the solid colliders on its object
// and on descendants that have no nearer body of their own.
#pragma once

#include <cstdint>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/physics/world_member.h"

namespace eng {

class PhysicsWorld;
namespace physics {
struct BodyState;  // the world's per-body data (Bullet objects), defined in the .cpp
struct World3D;
}

// ---- settings ------------------------------------------------------------------------------
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
enum class RigidbodyInterpolation { None, Interpolate };
// Continuous modes sweep the body between steps so fast bodies cannot tunnel.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Freeze flags, combined with |.
struct RigidbodyConstraints {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t FreezePositionX = 1u << 1;
  static constexpr uint32_t FreezePositionY = 1u << 2;
  static constexpr uint32_t FreezePositionZ = 1u << 3;
  static constexpr uint32_t FreezeRotationX = 1u << 4;
  static constexpr uint32_t FreezeRotationY = 1u << 5;
  static constexpr uint32_t FreezeRotationZ = 1u << 6;
  static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// ---- the body ------------------------------------------------------------------------------
class Rigidbody final : public physics::WorldMember<Rigidbody, Component> {
  ENG_COMPONENT(Rigidbody)

  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);  // settings only
  ~Rigidbody() override;

  // ---- mass and damping ----
  float mass() const { return mass_; }
  void setMass(float m);  // must be finite and > 0
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Local to the object. Until set, it follows the colliders' centres.
  Vector3 centerOfMass() const;
  void setCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // ---- kinds of motion ----
  // Switching it either way drops all motion.
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool on);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
  CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
  void setCollisionDetectionMode(CollisionDetectionMode m);
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t c);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
  void setFreezeRotation(bool on);
  // Radians per second; applied inside the step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w);

  // ---- velocities (world) ----
  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vector3 w);
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // ---- pose ----
  Vector3 position() const;
  Quaternion rotation() const;
  // Kinematic bodies move there during the next step, pushing what is in the way;
  // dynamic ones are placed there before it.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  // ---- forces: added any time, applied by the next step, then cleared ----
  void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);
  void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque({x, y, z}, mode); }
  void AddRelativeTorque(Vector3 t, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  // ---- sleeping: bodies stay awake unless the world allows sleep or Sleep() is called ----
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Engine bookkeeping.
  physics::BodyState* state_ = nullptr;

 private:
  friend struct physics::World3D;
  friend class PhysicsWorld;
  bool refuse(const char* what, Vector3 v) const;  // logs and returns true for non-finite input
  void applyConstraints();  // freeze flags and gravity onto the built body
  void applyGravity();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool comSet_ = false;
  Vector3 com_;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
  uint32_t constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  // Values kept while the body is outside the world.
  Vector3 velocity_, angularVelocity_;
};

// ---- constant force --------------------------------------------------------------------------
// Adds its forces to the body on its object every step while enabled.
class ConstantForce final : public physics::WorldMember<ConstantForce, Behaviour> {
  ENG_COMPONENT(ConstantForce)
  ~ConstantForce() override { releaseFromWorld(); }

  Vector3 force;
  Vector3 relativeForce;
  Vector3 torque;
  Vector3 relativeTorque;

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace eng
