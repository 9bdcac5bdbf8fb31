// Private to engine/physics: the 2D world on Box2D and its per-component data.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/internal.h"

namespace eng::physics {

// ---- conversions ---------------------------------------------------------------------------
inline b2Vec2 b2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ev(const b2Vec2& v) { return {v.x, v.y}; }
inline b2BodyType b2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
// Turns v by a radians.
inline Vector2 rotate(Vector2 v, float a) {
  // Positive angles turn x towards y: (1, 0) turned by half of pi becomes (0, 1).
  float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// ---- 2D per-component data ---------------------------------------------------------------------------
struct Body2DState;

// Made on the collider's first entry and kept when it leaves the world, until release. The Box2D
// pointers are not owned here: b2World owns bodies and fixtures, so deleting this struct frees
// neither.
struct Collider2DState {
  Collider2D* c = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  bool needsAttach = false;
  // Starts false, so a collider already on the UI layer shows up as a change in followUiLayer and
  // is taken out. While true, reattachMoved skips it.
  bool uiOnly = false;
  Body2DState* body = nullptr;
  b2Body* ownBody = nullptr;   // static colliders get a static body of their own
  b2Fixture* fixture = nullptr;
  Collider2D::Shape builtShape = Collider2D::Shape::Box;
  Collider2D::ShapeParams builtParams;
  Vector2 builtOffset;
  Vector3 builtScale;
  bool builtTrigger = false;
  float builtFriction = 0, builtBounciness = 0;
  uint64_t stamp = ~0ull;
};

struct Joint2DState;

struct Body2DState {
  Rigidbody2D* rb = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  b2Body* body = nullptr;
  bool dirty = true;           // fixtures or mass changed
  std::vector<Collider2DState*> colliders;
  // Each linked joint is listed by both of its bodies; link and unlink must keep the two lists in
  // step, or a dead joint's pointer stays behind.
  std::vector<Joint2DState*> joints;
  uint64_t stamp = ~0ull;
  // Sort key of sortParentsFirst, with id breaking ties, so parents come before their children.
  int depth = 0;
  Vector2 force, impulse;
  float torque = 0, angularImpulse = 0;
  // Separate flags are needed because zero is a valid target.
  bool movePos = false, moveRot = false;
  Vector2 movePosition;
  float moveRotation = 0;
  bool restoreVelocity = false;
  b2Vec2 keptVelocity{0, 0};
  float keptAngular = 0;
};

struct Joint2DState {
  HingeJoint2D* j = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  // True while the joint waits to be built. Cleared once both bodies are built, or when an end is
  // missing; unlink sets it again if the joint is still in the world.
  bool pending = true;
  b2RevoluteJoint* joint = nullptr;
  Body2DState* a = nullptr;    // this object's body
  Body2DState* b = nullptr;    // the connected body
  bool configured = false;
  Vector2 connAnchor;          // connected body local
  float referenceAngle = 0;
};

// One touching pair, copied by value into events. Releasing a collider nulls both a and b there,
// and dispatch then skips the event.
struct Pair2DRecord {
  Collider2DState* a = nullptr;
  Collider2DState* b = nullptr;
  bool trigger = false;
  int count = 0;
  struct Point {
    // Receivers on a's side get the normal as it is, those on b's side get it negated.
    Vector2 point, normalOnB;
    float separation;
  } points[Collision2D::MaxContacts];
  // Each side is told its own velocity minus the other's: (3, 0) and (1, 0) give a (2, 0) and b
  // (-2, 0).
  Vector2 velA, velB;
};

// Each row is indexed by EventType, so the order must stay Enter, Stay, Exit.
inline constexpr EventCalls<Collision2D, Collider2D> Events2D{
    {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
    {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"},
    {&Behaviour::OnCollisionEnter2D, &Behaviour::OnCollisionStay2D, &Behaviour::OnCollisionExit2D},
    {&Behaviour::OnTriggerEnter2D, &Behaviour::OnTriggerStay2D, &Behaviour::OnTriggerExit2D}};

struct Kinds2D {
  using Collider = Collider2D;
  using Body = Rigidbody2D;
  using Joint = HingeJoint2D;
  using ColliderState = Collider2DState;
  using BodyState = Body2DState;
  using JointState = Joint2DState;
  using PairRecord = Pair2DRecord;
  static constexpr const auto& events = Events2D;
  static constexpr const char* bodyName = "Rigidbody2D";
};

// WorldBase calls back into this class through self(), without virtual functions.
struct World2D : WorldBase<Kinds2D, World2D> {
  explicit World2D(PhysicsWorld& owner);
  ~World2D();

  PhysicsWorld& owner;
  b2World world;

  using WorldBase::add;
  using WorldBase::remove;
  using WorldBase::release;
  // This overload would hide the base's add for colliders and joints but for the
  // using-declarations.
  void add(Rigidbody2D& b);
  void remove(Rigidbody2D& b);

  void sync();
  void step(float dt);
  void applyJointSettings(Joint2DState& js);
  void rebuildMass(Body2DState& bs);
  void unbuildJoint(Joint2DState& js);

 private:
  // Lets the base reach private steps such as takeOut, buildJoint and isBuilt.
  friend WorldBase;
  void attach(Collider2DState& cs);
  void takeOut(Collider2DState& cs);
  void detach(Collider2DState& cs);
  void destroyFixture(Collider2DState& cs);
  void buildBody(Body2DState& bs);
  void unbuild(Body2DState& bs);
  void buildJoint(Joint2DState& js);
  static bool isBuilt(const Body2DState& bs) { return bs.body; }
  void applyAccumulated(Body2DState& bs, float dt);
  void writeBack();
  void gatherPairs();
};

}  // namespace eng::physics
