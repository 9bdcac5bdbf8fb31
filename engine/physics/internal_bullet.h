// Private to engine/physics: the 3D world on Bullet, its per-component data and hooks.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal.h"

namespace eng::physics {

// ---- conversions ---------------------------------------------------------------------------
inline btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion eq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class BodyKind : uint8_t { Static, Dynamic, Kinematic };
// Tags on Bullet collision objects, in their user index.
enum ObjectTag : int { TagBody = 1, TagCollider = 2 };

// ---- 3D per-component data ------------------------------------------------------------------
struct BodyState;
struct JointState;

struct ColliderState {
  Collider* c = nullptr;
  uint64_t id = 0;             // join order: events go out in a stable order
  bool inWorld = false;        // enabled, active and not a UI touch area
  bool needsAttach = false;    // shape or owner must be (re)built before the next step
  bool uiOnly = false;         // on the UI layer: kept out of the world
  BodyState* body = nullptr;   // the body it is part of (solid) or rides along with (trigger)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static solids and triggers have their own
  bool objectAdded = false;
  // What the shape was built from.
  Collider::Shape builtShape = Collider::Shape::Box;
  Collider::ShapeParams builtParams;
  Vector3 builtCenter, builtScale;
  bool builtTrigger = false;
  uint64_t stamp = ~0ull;      // transform stamp last synced
  float volume = 0;
};

struct BodyState {
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  bool built = false;          // the Bullet body is in the Bullet world
  bool dirty = true;           // shape, mass or kind must be rebuilt before the next step
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderState*> solids;    // by id
  std::vector<ColliderState*> triggers;
  std::vector<JointState*> joints;
  Vector3 com;                 // body frame origin in the object's frame (unscaled)
  uint64_t stamp = ~0ull;
  int depth = 0;
  float sweepRadius = 0;       // continuous detection: 0 when discrete
  // Accumulated until the next step.
  Vector3 force, torque, impulse, angularImpulse, dv, dw;
  void dropPushes() { force = torque = impulse = angularImpulse = dv = dw = {}; }
  bool movePos = false, moveRot = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  // Poses before and after the last step (interpolation, sweeps).
  Vector3 prevPos, curPos;
  Quaternion prevRot, curRot;
  Vector3 prevCom;
  bool shown = false;          // an interpolated pose is on the transform

  BodyKind kind() const { return rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic; }
};

struct JointState {
  Joint* j = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  bool pending = true;         // (re)build before the next step
  std::unique_ptr<btTypedConstraint> c;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  // Taken from the poses at the first build, in the connected object's frame.
  bool configured = false;
  Vector3 connAnchor;
  Quaternion connRot;
};

struct PairRecord {
  ColliderState* a = nullptr;  // lower id
  ColliderState* b = nullptr;
  bool trigger = false;
  int count = 0;
  struct Point {
    Vector3 point, normalOnB;  // normal points from b towards a
    float separation;
  } points[Collision::MaxContacts];
  Vector3 velA, velB;
};

// ---- the Bullet world ---------------------------------------------------------------------------
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Caps each body's spin between the solve and the position update.
  void integrateTransforms(btScalar dt) override;
};

// Skips the narrow phase of a pair whose body stays well inside a box trigger.
class Dispatcher : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config);
  btManifoldArray scratch;  // reused by the near callback
};

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

inline constexpr EventCalls<Collision, Collider> Events3D{
    {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"},
    {&Behaviour::OnCollisionEnter, &Behaviour::OnCollisionStay, &Behaviour::OnCollisionExit},
    {&Behaviour::OnTriggerEnter, &Behaviour::OnTriggerStay, &Behaviour::OnTriggerExit}};

struct Kinds3D {
  using Collider = eng::Collider;
  using Body = Rigidbody;
  using Joint = eng::Joint;
  using ColliderState = physics::ColliderState;
  using BodyState = physics::BodyState;
  using JointState = physics::JointState;
  using PairRecord = physics::PairRecord;
  static constexpr const auto& events = Events3D;
  static constexpr const char* bodyName = "Rigidbody";
};

struct World3D : WorldBase<Kinds3D, World3D> {
  explicit World3D(PhysicsWorld& owner);
  ~World3D();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;  // outlives the world that calls it
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<ConstantForce*> constantForces;
  std::vector<ColliderState*> sweepHits;

  // ---- membership ----
  using WorldBase::add;
  using WorldBase::remove;
  using WorldBase::release;
  void add(Rigidbody& b);
  void remove(Rigidbody& b);

  // ---- the step ----
  void sync();                 // structure and teleports; also before ray casts
  void step(float dt);
  bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);
  void applyJointSettings(JointState& js);
  void unbuildJoint(JointState& js);  // the joint is rebuilt before the next step
  void unbuild(BodyState& bs);        // likewise the body
  void setActivation(BodyState& bs);
  // Interpolated poses are shown after LateUpdate and taken back at the end of the frame.
  void showInterpolated(float alpha);
  void restoreExact();

 private:
  friend WorldBase;
  void attach(ColliderState& cs);
  void takeOut(ColliderState& cs);   // out of Bullet, its contacts ended without events
  void detachFromBody(ColliderState& cs);
  void buildShape(ColliderState& cs, Vector3 scale);
  void placeOwnObject(ColliderState& cs);
  void rebuild(BodyState& bs);
  void buildJoint(JointState& js);
  static bool isBuilt(const BodyState& bs) { return bs.built; }
  void teleport(BodyState& bs);
  void applyAccumulated(BodyState& bs, float dt);
  void writeBack();
  void sweepTriggers();
  void gatherPairs();
};

// Ties each Bullet contact to the material combine rules.
bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int);

}  // namespace eng::physics
