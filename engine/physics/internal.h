// Private to engine/physics: the per-component world data and the Bullet and Box2D worlds.
// Game code never includes this.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace eng::physics {

// ---- conversions ---------------------------------------------------------------------------
inline btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion eq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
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
  float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Layer whose colliders are UI touch areas only.
inline constexpr int UiLayer = 5;

enum class BodyKind : uint8_t { Static, Dynamic, Kinematic };
// Tags on Bullet collision objects, in their user index.
enum ObjectTag : int { TagBody = 1, TagCollider = 2 };

// The running engine's physics module.
inline PhysicsWorld& currentWorld() { return Engine::current().module<PhysicsWorld>(); }

enum class EventType : uint8_t { Enter, Stay, Exit };

// Pairs touching before and after a step, both sorted by collider ids, give the events.
template <class Record, class Event>
void derivePairEvents(std::vector<Record>& previous, std::vector<Record>& current, std::vector<Event>& events) {
  auto less = [](const Record& x, const Record& y) {
    return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
  };
  std::sort(current.begin(), current.end(), less);
  // One pair may come from two manifolds (a predictive one beside the ordinary one).
  size_t kept = 0;
  for (size_t r = 0; r < current.size(); ++r) {
    if (kept > 0 && !less(current[kept - 1], current[r])) {
      Record& into = current[kept - 1];
      for (int p = 0; p < current[r].count && into.count < static_cast<int>(std::size(into.points)); ++p)
        into.points[into.count++] = current[r].points[p];
    } else {
      if (kept != r) current[kept] = current[r];
      ++kept;
    }
  }
  current.resize(kept);
  events.clear();
  size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && less(previous[i], current[j]))) {
      events.push_back({EventType::Exit, previous[i++]});
    } else if (i == previous.size() || less(current[j], previous[i])) {
      events.push_back({EventType::Enter, current[j++]});
    } else {
      events.push_back({EventType::Stay, current[j++]});
      ++i;
    }
  }
  previous.swap(current);
}

// Calls f on every enabled behaviour of g while the receiver still takes events; a handler
// may add components, deactivate or destroy either party. Like the frame calls, events go to
// the behaviours that take frame calls (game code), not to engine parts such as colliders.
template <class Alive, class F>
void sendToBehaviours(Engine& e, GameObject& g, const char* method, Alive&& alive, F&& f) {
  for (size_t i = 0; i < g.components().size(); ++i) {
    if (!alive() || g.destroyPending_ || !g.activeInHierarchy()) return;
    Component* c = g.components()[i].get();
    if (!c->wantsFrameCalls()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->destroyPending_ || !b->enabled()) continue;
    e.guarded(b, method, [&] { f(*b); });
  }
}

// ---- the data a component keeps in a world: made on its first entry, freed when it goes ----
template <class State, class Comp>
State& stateFor(Comp& comp, Comp* State::*owner, std::vector<State*>& all, uint64_t& nextId) {
  if (!comp.state_) {
    auto* s = new State;
    s->*owner = &comp;
    s->id = nextId++;
    comp.state_ = s;
    all.push_back(s);
  }
  return *comp.state_;
}
// `later` keeps it alive until the events in flight have gone out.
template <class State, class Comp>
void freeState(Comp& comp, Comp* State::*owner, std::vector<State*>& all,
               std::type_identity_t<std::vector<State*>>* later = nullptr) {
  State* s = comp.state_;
  comp.state_ = nullptr;
  s->*owner = nullptr;
  std::erase(all, s);
  if (later) later->push_back(s);
  else delete s;
}

struct BodyState;
struct JointState;

// Sends each event to both parties: the collider's object hears it, and so does its body's
// object when that is another. Traits give the event names and the calls for 3D or 2D.
template <class Traits, class Event>
void dispatchPairEvents(Engine& e, const std::vector<Event>& events) {
  typename Traits::Collision col;
  for (const Event& evt : events) {
    for (int side = 0; side < 2; ++side) {
      auto* self = side == 0 ? evt.pair.a : evt.pair.b;
      auto* other = side == 0 ? evt.pair.b : evt.pair.a;
      if (!self || !other || !self->c || !other->c) break;
      auto& otherCollider = *other->c;
      if (!evt.pair.trigger) {
        col.other_ = other->c;
        if constexpr (requires { col.self_; }) col.self_ = self->c;
        col.otherBody_ = other->body ? other->body->rb : nullptr;
        col.otherObject_ = col.otherBody_ ? &col.otherBody_->gameObject() : &other->c->gameObject();
        col.relativeVelocity_ = side == 0 ? evt.pair.velA - evt.pair.velB : evt.pair.velB - evt.pair.velA;
        col.count_ = evt.type == EventType::Exit ? 0 : evt.pair.count;
        for (int p = 0; p < col.count_; ++p) {
          const auto& src = evt.pair.points[p];
          col.contacts_[static_cast<size_t>(p)] = {src.point, side == 0 ? src.normalOnB : -src.normalOnB,
                                                   src.separation, self->c, other->c};
        }
      }
      GameObject* receivers[2] = {&self->c->gameObject(), nullptr};
      if (self->body && &self->body->rb->gameObject() != receivers[0]) receivers[1] = &self->body->rb->gameObject();
      auto alive = [self] { return self->c && self->inWorld; };
      int type = static_cast<int>(evt.type);
      for (GameObject* g : receivers) {
        if (!g) continue;
        if (evt.pair.trigger)
          sendToBehaviours(e, *g, Traits::triggerNames[type], alive,
                           [&](Behaviour& b) { Traits::trigger(b, evt.type, otherCollider); });
        else
          sendToBehaviours(e, *g, Traits::collisionNames[type], alive,
                           [&](Behaviour& b) { Traits::collide(b, evt.type, col); });
      }
    }
  }
}

struct Events3D {
  using Collision = eng::Collision;
  static constexpr const char* collisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  static constexpr const char* triggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  static void collide(Behaviour& b, EventType t, const Collision& c) {
    if (t == EventType::Enter) b.OnCollisionEnter(c);
    else if (t == EventType::Stay) b.OnCollisionStay(c);
    else b.OnCollisionExit(c);
  }
  static void trigger(Behaviour& b, EventType t, Collider& other) {
    if (t == EventType::Enter) b.OnTriggerEnter(other);
    else if (t == EventType::Stay) b.OnTriggerStay(other);
    else b.OnTriggerExit(other);
  }
};

struct Events2D {
  using Collision = Collision2D;
  static constexpr const char* collisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
  static constexpr const char* triggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
  static void collide(Behaviour& b, EventType t, const Collision& c) {
    if (t == EventType::Enter) b.OnCollisionEnter2D(c);
    else if (t == EventType::Stay) b.OnCollisionStay2D(c);
    else b.OnCollisionExit2D(c);
  }
  static void trigger(Behaviour& b, EventType t, Collider2D& other) {
    if (t == EventType::Enter) b.OnTriggerEnter2D(other);
    else if (t == EventType::Stay) b.OnTriggerStay2D(other);
    else b.OnTriggerExit2D(other);
  }
};


inline int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// A joint needs a body on its object and another one to connect to; the fault is logged once.
template <class J, class Body>
bool jointEndsFound(J& j, const Body* own, const Body* other, const char* bodyName, bool& pending) {
  if (own && other && own != other) return true;
  if (!j.reportedMissing_)
    Log::error(describe(j) + (!own ? std::string(": needs a ") + bodyName + " on its object"
                                   : !other ? std::string(": has no connected body") : std::string(": is connected to its own body")) +
               "; the joint does nothing");
  j.reportedMissing_ = true;
  pending = false;
  return false;
}

// ---- what both worlds keep alike -------------------------------------------------------------
// K names one world's components, their data, its pair record and its event calls; D is the
// world, which builds things and takes them out of its library.
template <class K, class D>
struct WorldBase {
  using ColliderT = typename K::Collider;
  using BodyT = typename K::Body;
  using JointT = typename K::Joint;
  using CS = typename K::ColliderState;
  using BS = typename K::BodyState;
  using JS = typename K::JointState;
  using Record = typename K::PairRecord;

  std::vector<CS*> colliders;
  std::vector<BS*> bodies;   // parents before children
  std::vector<JS*> joints;
  uint64_t nextId = 1;
  bool reattachAll = false;
  bool resort = false;
  bool jointsPending = false;

  std::vector<Record> previous, current;
  struct Event {
    EventType type;
    Record pair;
  };
  std::vector<Event> events;
  bool dispatching = false;
  std::vector<CS*> deadColliders;  // released while events were going out
  std::vector<BS*> deadBodies;

  // ---- membership ----
  void add(ColliderT& c) {
    CS& cs = stateFor(c, &CS::c, colliders, nextId);
    cs.inWorld = true;
    cs.needsAttach = true;
  }
  void remove(ColliderT& c) {
    CS* cs = c.state_;
    if (!cs || !cs->inWorld) return;
    cs->inWorld = false;
    cs->needsAttach = false;
    self().takeOut(*cs);
  }
  void release(ColliderT& c) {
    CS* cs = c.state_;
    if (!cs) return;
    remove(c);
    for (Event& e : events)
      if (e.pair.a == cs || e.pair.b == cs) e.pair.a = e.pair.b = nullptr;
    freeState(c, &CS::c, colliders, dispatching ? &deadColliders : nullptr);
  }
  void release(BodyT& rb) {
    if (!rb.state_) return;
    self().remove(rb);
    freeState(rb, &BS::rb, bodies, dispatching ? &deadBodies : nullptr);
  }
  void add(JointT& j) {
    JS& js = stateFor(j, &JS::j, joints, nextId);
    js.inWorld = true;
    js.pending = true;
  }
  void remove(JointT& j) {
    JS* js = j.state_;
    if (!js || !js->inWorld) return;
    self().unbuildJoint(*js);
    js->inWorld = false;
    js->pending = false;
  }
  void release(JointT& j) {
    if (!j.state_) return;
    remove(j);
    freeState(j, &JS::j, joints);
  }

 protected:
  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }

  BS* findBody(const ColliderT& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      BodyT* rb = t->gameObject().template GetComponent<BodyT>();
      if (rb && rb->state_ && rb->state_->inWorld && rb->world_ == &self().owner) return rb->state_;
    }
    return nullptr;
  }
  void dropPairsOf(const CS* cs) {
    std::erase_if(previous, [cs](const Record& p) { return p.a == cs || p.b == cs; });
  }

  // ---- the step ----
  void reattachMoved() {
    if (!reattachAll) return;
    reattachAll = false;
    for (CS* cs : colliders)
      if (cs->inWorld && !cs->uiOnly && findBody(*cs->c) != cs->body) cs->needsAttach = true;
  }
  // Touch areas of the UI never take part, whenever their layer was set. True while on it.
  bool followUiLayer(CS& cs) {
    bool ui = cs.c->gameObject().layer == UiLayer;
    if (ui != cs.uiOnly) {
      cs.uiOnly = ui;
      if (ui) self().takeOut(cs);
      cs.needsAttach = !ui;
    }
    return ui;
  }
  void buildPendingJoints() {
    for (JS* js : joints)
      if (js->inWorld && js->pending) self().buildJoint(*js);
  }
  void sortParentsFirst() {
    if (!resort) return;
    resort = false;
    std::sort(bodies.begin(), bodies.end(), [](const BS* a, const BS* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
  }

  // ---- joints ----
  // The joint's own body and the connected one once both are built; false while it waits
  // (or, logged once, when it cannot be built at all).
  bool jointBodies(JS& js, BS*& own, BS*& other) {
    JointT& j = *js.j;
    BodyT* a = j.template GetComponent<BodyT>();
    BodyT* b = j.connectedBody();
    if (!jointEndsFound(j, a, b, K::bodyName, js.pending)) return false;
    own = a->state_;
    other = b->state_;
    if (!own || !other || !D::isBuilt(*own) || !D::isBuilt(*other)) return false;
    js.pending = false;
    return true;
  }
  static void link(JS& js, BS* a, BS* b) {
    js.a = a;
    js.b = b;
    a->joints.push_back(&js);
    b->joints.push_back(&js);
  }
  // The library's joint is gone: forget the bodies and build again before the next step.
  static void unlink(JS& js) {
    if (js.a) std::erase(js.a->joints, &js);
    if (js.b) std::erase(js.b->joints, &js);
    js.a = js.b = nullptr;
    js.pending = js.inWorld;
  }

  // ---- events ----
  void deriveEvents() { derivePairEvents(previous, current, events); }
  void dispatch() {
    dispatching = true;
    dispatchPairEvents<typename K::Events>(self().owner.engine(), events);
    events.clear();
    dispatching = false;
    for (CS* cs : deadColliders) delete cs;
    for (BS* bs : deadBodies) delete bs;
    deadColliders.clear();
    deadBodies.clear();
  }
};

// Cuts a component loose from a world that is going away.
template <class C>
void disown(C* c) {
  if (!c) return;
  c->state_ = nullptr;
  c->world_ = nullptr;
}

// ---- 3D per-component data ------------------------------------------------------------------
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
  Vector3 builtParams, builtCenter, builtScale;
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

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct Kinds3D {
  using Collider = eng::Collider;
  using Body = Rigidbody;
  using Joint = eng::Joint;
  using ColliderState = physics::ColliderState;
  using BodyState = physics::BodyState;
  using JointState = physics::JointState;
  using PairRecord = physics::PairRecord;
  using Events = Events3D;
  static constexpr const char* bodyName = "Rigidbody";
};

struct World3D : WorldBase<Kinds3D, World3D> {
  explicit World3D(PhysicsWorld& owner);
  ~World3D();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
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

// ---- 2D per-component data ---------------------------------------------------------------------------
struct Body2DState;

struct Collider2DState {
  Collider2D* c = nullptr;
  uint64_t id = 0;
  bool inWorld = false;
  bool needsAttach = false;
  bool uiOnly = false;
  Body2DState* body = nullptr;
  b2Body* ownBody = nullptr;   // static colliders get a static body of their own
  b2Fixture* fixture = nullptr;
  Collider2D::Shape builtShape = Collider2D::Shape::Box;
  Vector2 builtParams, builtOffset;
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
  std::vector<Joint2DState*> joints;
  uint64_t stamp = ~0ull;
  int depth = 0;
  Vector2 force, impulse;
  float torque = 0, angularImpulse = 0;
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
  bool pending = true;
  b2RevoluteJoint* joint = nullptr;
  Body2DState* a = nullptr;    // this object's body
  Body2DState* b = nullptr;    // the connected body
  bool configured = false;
  Vector2 connAnchor;          // connected body local
  float referenceAngle = 0;
};

struct Pair2DRecord {
  Collider2DState* a = nullptr;
  Collider2DState* b = nullptr;
  bool trigger = false;
  int count = 0;
  struct Point {
    Vector2 point, normalOnB;
    float separation;
  } points[Collision2D::MaxContacts];
  Vector2 velA, velB;
};

struct Kinds2D {
  using Collider = Collider2D;
  using Body = Rigidbody2D;
  using Joint = HingeJoint2D;
  using ColliderState = Collider2DState;
  using BodyState = Body2DState;
  using JointState = Joint2DState;
  using PairRecord = Pair2DRecord;
  using Events = Events2D;
  static constexpr const char* bodyName = "Rigidbody2D";
};

struct World2D : WorldBase<Kinds2D, World2D> {
  explicit World2D(PhysicsWorld& owner);
  ~World2D();

  PhysicsWorld& owner;
  b2World world;

  using WorldBase::add;
  using WorldBase::remove;
  using WorldBase::release;
  void add(Rigidbody2D& b);
  void remove(Rigidbody2D& b);

  void sync();
  void step(float dt);
  void applyJointSettings(Joint2DState& js);
  void rebuildMass(Body2DState& bs);
  void unbuildJoint(Joint2DState& js);

 private:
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
