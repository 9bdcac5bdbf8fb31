// The physics module: steps the 3D (Bullet) and 2D (Box2D) worlds in the engine's fixed
// step, then derives contact and trigger events and sends them to both parties.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class Rigidbody;
class Joint;
class ConstantForce;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
namespace physics {
struct World3D;
struct World2D;
}

// ---- ray casts -----------------------------------------------------------------------------
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject() const;
  Transform* transform() const;
};

// ---- the module ----------------------------------------------------------------------------
class PhysicsWorld final : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void onFixedStep(float dt) override;
  // Interpolating bodies show a pose between the last two steps from LateUpdate to the end
  // of the frame; game code and tests between frames see the exact pose.
  void onLateUpdate() override;
  void onEndOfFrame() override;

  // ---- world settings ----
  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 g);
  Vector2 gravity2D() const { return gravity2D_; }
  void setGravity2D(Vector2 g);
  // Off by default: pawns and triggers rely on stay and exit events every step.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool on);

  bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);

  // ---- membership (components call these from their engine hooks) ----
  void add(Collider& c);
  void remove(Collider& c);
  void release(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void release(Rigidbody& b);
  void add(Joint& j);
  void remove(Joint& j);
  void release(Joint& j);
  void add(ConstantForce& f);
  void remove(ConstantForce& f);
  void release(ConstantForce& f) { remove(f); }  // it keeps no data in the world
  void add(Collider2D& c);
  void remove(Collider2D& c);
  void release(Collider2D& c);
  void add(Rigidbody2D& b);
  void remove(Rigidbody2D& b);
  void release(Rigidbody2D& b);
  void add(HingeJoint2D& j);
  void remove(HingeJoint2D& j);
  void release(HingeJoint2D& j);

  Engine& engine() { return engine_; }
  physics::World3D& world3D() { return *w3_; }
  physics::World2D& world2D();

 private:
  Engine& engine_;
  Vector3 gravity_{0, -9.81f, 0};
  Vector2 gravity2D_{0, -9.81f};
  bool sleepingAllowed_ = false;
  std::unique_ptr<physics::World3D> w3_;
  std::unique_ptr<physics::World2D> w2_;  // made when the first 2D body or collider appears
};

// ---- game-facing access to the current engine's world --------------------------------------
class Physics {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);  // everything but "Ignore Raycast"
  static constexpr int AllLayers = ~0;

  // The nearest solid collider along the ray; triggers are not hit.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static Vector3 gravity();
  static void setGravity(Vector3 g);
  static void setSleepingAllowed(bool on);
};

class Physics2D {
 public:
  static Vector2 gravity();
  static void setGravity(Vector2 g);
};

}  // namespace eng
