// 3D colliders and physics materials: the shapes bodies are made of. Colliders on the UI
// layer are touch areas only and never enter the physics world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/contact_report.h"
#include "engine/physics/world_member.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace physics {
struct ColliderState;  // the world's per-collider data (Bullet objects), defined in the .cpp
}

// ---- materials -------------------------------------------------------------------------------
// When two colliders touch, the mode of higher rank wins: Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial {
 public:
  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string n) : name(std::move(n)) {}

  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The value two touching materials give.
  static float combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

// ---- the collider base -------------------------------------------------------------------------
// Solid colliders form one body with their nearest Rigidbody ancestor; without one they are
// static. Settings may change at any time; the world picks them up before the next step.
class Collider : public physics::WorldMember<Collider, Behaviour> {
 public:
  Collider() = default;
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;  // local offset of the shape

  // Shared by every collider that holds it; null means the default material.
  std::shared_ptr<PhysicMaterial> sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicMaterial> m) {
    material_ = std::move(m);
    ownMaterial_ = false;
  }
  // This collider's own material: the first access makes a private copy of the shared one.
  PhysicMaterial& material();
  // What contacts read: the material in use, or null for the default one.
  const PhysicMaterial* materialInUse() const { return material_.get(); }

  // The body this collider is part of (null for a static collider or outside the world).
  Rigidbody* attachedRigidbody() const;

  bool wantsFrameCalls() const override { return false; }

  // ---- shape description the world builds from ----
  enum class Shape { Box, Sphere, Capsule, Cylinder };
  enum class Axis { X, Y, Z };
  // A box reads its full size; a sphere its radius; a capsule or cylinder its radius, its
  // height (caps included) and the local axis it lies along.
  struct ShapeParams {
    Vector3 size{};
    float radius = 0;
    float height = 0;
    Axis axis = Axis::Y;
    bool operator==(const ShapeParams&) const = default;
  };
  virtual Shape shapeType() const = 0;
  virtual ShapeParams shapeParams() const = 0;

  // Engine bookkeeping.
  physics::ColliderState* state_ = nullptr;

 protected:
  // The parameters of a round shape lying along the axis numbered `direction`.
  static ShapeParams along(float radius, float height, int direction) {
    Axis axis = direction <= 0 ? Axis::X : direction == 1 ? Axis::Y : Axis::Z;
    return {.radius = radius, .height = height, .axis = axis};
  }

 private:
  std::shared_ptr<PhysicMaterial> material_;
  bool ownMaterial_ = false;
};

// ---- the shapes --------------------------------------------------------------------------------
class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)
  Vector3 size{1, 1, 1};
  Shape shapeType() const override { return Shape::Box; }
  ShapeParams shapeParams() const override { return {.size = size}; }
};

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)
  float radius = 0.5f;
  Shape shapeType() const override { return Shape::Sphere; }
  ShapeParams shapeParams() const override { return {.radius = radius}; }
};

// Direction: 0 = x, 1 = y, 2 = z (below 0 reads as x, above 2 as z). The height includes both caps.
class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape shapeType() const override { return Shape::Capsule; }
  ShapeParams shapeParams() const override { return along(radius, height, direction); }
};

class CylinderCollider : public Collider {
  ENG_COMPONENT(CylinderCollider)
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape shapeType() const override { return Shape::Cylinder; }
  ShapeParams shapeParams() const override { return along(radius, height, direction); }
};

// ---- contacts ----------------------------------------------------------------------------------
struct ContactPoint {
  Vector3 point;             // world
  Vector3 normal;            // world, pointing from the other collider towards this one
  float separation = 0;      // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive; "other" is the party that is not the receiver.
class Collision : public physics::ContactReport<ContactPoint, Collider, Rigidbody, Vector3, 4> {};

}  // namespace eng
