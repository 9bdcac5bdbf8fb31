// The 3D world on Bullet: building bodies from colliders, the step, and contact events.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/physics/internal_bullet.h"

namespace eng::physics {

namespace {

// Contact points farther apart than this do not count as touching.
constexpr float TouchDistance = 0.01f;
// Floor for half extents and radii, so zero sizes or scales still give Bullet a shape with some
// volume.
constexpr float Tiny = 1e-4f;
// Ray casts without a limit stop here; far beyond any arena.
constexpr float RayLimit = 1e5f;

Vector3 absScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Largest scale across the two axes normal to `axis`.
float radialScale(Vector3 s, int axis) {
  // For axis 1 (y) and scale (2, 5, 3) this gives 3: the y scale stretches the length, not the
  // radius.
  return axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

// World pose of a collider's shape: its object's pose moved by the scaled centre.
void colliderPose(const Collider& c, Vector3& pos, Quaternion& rot) {
  const Transform& t = c.transform();
  rot = t.rotation();
  pos = t.position() + rot * Vector3::Scale(c.center, t.lossyScale());
}

// Sorts an object by its tag: a body's pointer leads to a BodyState, anything else is read as a
// ColliderState. A trigger attached to a body reports that body's kind and owner, which lets
// PairFilter recognise the two as one.
BodyKind kindOf(const btCollisionObject* o, bool& trigger, const void*& owner) {
  if (o->getUserIndex() == TagBody) {
    auto* bs = static_cast<const BodyState*>(o->getUserPointer());
    trigger = false;
    owner = bs;
    return bs->kind();
  }
  auto* cs = static_cast<const ColliderState*>(o->getUserPointer());
  trigger = cs->builtTrigger;
  owner = cs->body;
  return cs->body ? cs->body->kind() : BodyKind::Static;
}

// The collider a contact or ray hit belongs to: compound bodies name it by child index.
ColliderState* colliderAt(const btCollisionObject* o, int childIndex) {
  // Static colliders and triggers have an object of their own, so the index plays no part.
  if (o->getUserIndex() == TagCollider) return static_cast<ColliderState*>(o->getUserPointer());
  if (o->getUserIndex() != TagBody) return nullptr;
  const btCollisionShape* s = o->getCollisionShape();
  if (s->isCompound()) {
    auto* cs = static_cast<const btCompoundShape*>(s);
    if (childIndex < 0 || childIndex >= cs->getNumChildShapes()) return nullptr;
    return static_cast<ColliderState*>(cs->getChildShape(childIndex)->getUserPointer());
  }
  // A body with one centred shape uses it without a compound (see rebuild()), so the shape itself
  // names the collider.
  return static_cast<ColliderState*>(s->getUserPointer());
}

// An orthonormal frame whose x is `primary` and whose y lies towards `secondary`.
Quaternion frameFrom(Vector3 primary, Vector3 secondary) {
  Vector3 x = primary.normalized();
  // A zero axis would give no direction at all; x stands in for it.
  if (x.sqrMagnitude() < 0.5f) x = Vector3::right();
  Vector3 y = secondary - x * Vector3::Dot(secondary, x);
  // The secondary is parallel to x or zero, so another helper is picked. For x = up, up itself
  // would vanish again, so forward is used once |x.y| reaches 0.9.
  if (y.sqrMagnitude() < 1e-8f) {
    y = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
    y = y - x * Vector3::Dot(y, x);
  }
  y = y.normalized();
  Vector3 z = Vector3::Cross(x, y);
  // The axes are the matrix's columns, while this constructor takes rows.
  btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion q;
  m.getRotation(q);
  return eq(q);
}

const PhysicMaterial& materialOf(const btCollisionObjectWrapper* w) {
  static const PhysicMaterial fallback;
  // For a compound the wrapper holds the child shape, so each part of a body brings its own
  // material. buildShape() set the pointer.
  auto* cs = static_cast<const ColliderState*>(w->getCollisionShape()->getUserPointer());
  if (!cs || !cs->c) return fallback;
  const PhysicMaterial* m = cs->c->materialInUse();
  return m ? *m : fallback;
}

// Both colliders of a pair, lower id first.
bool samePair(const PairRecord& r, const ColliderState* x, const ColliderState* y) {
  // Records are stored with the lower id first, so the order in which x and y are passed does not
  // matter.
  return x->id < y->id ? r.a == x && r.b == y : r.a == y && r.b == x;
}

// Which triggers a fast body crossed during the step. One its first solid already touches
// is left out: the crossing would add nothing, and the cast is the dear part.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
  const BodyState* self = nullptr;
  const ColliderState* solid = nullptr;
  const std::vector<PairRecord>* touching = nullptr;
  std::vector<ColliderState*>* hits = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != TagCollider) return false;
    auto* cs = static_cast<const ColliderState*>(o->getUserPointer());
    // A body's own triggers travel with it and would otherwise be reported as crossed.
    if (!cs->builtTrigger || !cs->inWorld || cs->body == self) return false;
    return std::none_of(touching->begin(), touching->end(), [&](const PairRecord& r) { return samePair(r, solid, cs); });
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    auto* cs = static_cast<ColliderState*>(r.m_hitCollisionObject->getUserPointer());
    if (std::find(hits->begin(), hits->end(), cs) == hits->end()) hits->push_back(cs);
    // Returning the unchanged fraction keeps the sweep at full length, so triggers behind the
    // first are found too. Returning the hit's fraction would cut it short there.
    return m_closestHitFraction;
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int layerMask = ~0;
  ColliderState* collider = nullptr;
  bool accepts(const ColliderState* cs) const {
    // Masking with 31 keeps the shift within the int. With the default mask ~(1 << 2), layer 2 is
    // refused and the others pass.
    return cs && cs->c && !cs->builtTrigger && (layerMask & (1 << (cs->c->gameObject().layer & 31)));
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == TagCollider) return accepts(static_cast<const ColliderState*>(o->getUserPointer()));
    // A body may hold colliders on different layers, so it passes here and the choice falls in
    // addSingleResult(), where the part that was hit is known.
    return o->getUserIndex() == TagBody;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For compounds Bullet passes the child's number in the triangle index; a plain shape brings
    // no such info.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* cs = colliderAt(r.m_collisionObject, child);
    // A refused collider must not shorten the ray, or it would hide an accepted one behind it.
    if (!accepts(cs)) return m_closestHitFraction;
    // Bullet reports hits no farther than the closest so far, so the last collider kept belongs to
    // the nearest hit.
    collider = cs;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

}  // namespace

// ---- Bullet hooks ---------------------------------------------------------------------------------

bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int) {
  // Replaces Bullet's own mix of friction and restitution with the materials' combine modes.
  // Bullet calls this for objects with the custom material flag, which attach() and rebuild() set.
  const PhysicMaterial& a = materialOf(w0);
  const PhysicMaterial& b = materialOf(w1);
  cp.m_combinedFriction = PhysicMaterial::combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  return true;
}

// Caps spin between the solver, which sets the velocities, and the move that uses them; a cap
// applied before the step would miss what contacts add.
void DynamicsWorld::integrateTransforms(btScalar dt) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->getUserIndex() != TagBody || b->isKinematicObject()) continue;
    float cap = static_cast<const BodyState*>(b->getUserPointer())->rb->maxAngularVelocity();
    btVector3 w = b->getAngularVelocity();
    float len2 = w.length2();
    // Squares are compared so that slower bodies cost no square root. A spin of 20 under a cap of
    // 7 is scaled by 0.35 and keeps its axis.
    if (len2 > cap * cap) b->setAngularVelocity(w * (cap / std::sqrt(len2)));
  }
  btDiscreteDynamicsWorld::integrateTransforms(dt);
}

// Pairs need a body on one side; solid pairs need a dynamic body.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (!o0->getUserIndex() || !o1->getUserIndex()) return true;
  bool t0, t1;
  const void *w0, *w1;
  BodyKind k0 = kindOf(o0, t0, w0), k1 = kindOf(o1, t1, w1);
  // Keeps a body from meeting its own triggers. Colliders without a body have a null owner, and
  // two nulls do not make them one object.
  if (w0 && w0 == w1) return false;
  if (k0 == BodyKind::Static && k1 == BodyKind::Static) return false;
  if (t0 || t1) return true;
  // Two kinematic solids, or a kinematic and a static one, cannot push each other, so they make no
  // pair and no events.
  return k0 == BodyKind::Dynamic || k1 == BodyKind::Dynamic;
}

// ---- the narrow phase -------------------------------------------------------------------------------

namespace {

// How far inside a trigger's box a body's bounds must lie for the pair to count as still touching.
constexpr float InsideMargin = 0.05f;

// A pair that touched at its last narrow phase, of a box trigger and a single shape whose
// bounds lie well inside the box: they touch still, and keeping the last contacts saves the
// dearest part of a step in the games with a play-area volume round everyone.
bool staysInsideTrigger(btBroadphasePair& pair, btManifoldArray& scratch) {
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Only trigger objects are built without a contact response: the flag is on the object
  // itself, so the solid pairs (nearly all of them) leave here without another lookup.
  auto isTrigger = [](const btCollisionObject* o) {
    return !o->hasContactResponse() && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
  };
  const btCollisionObject* trigger = isTrigger(o0) ? o0 : isTrigger(o1) ? o1 : nullptr;
  if (!trigger) return false;
  const btCollisionObject* other = trigger == o0 ? o1 : o0;
  const btBroadphaseProxy* otherProxy = trigger == o0 ? pair.m_pProxy1 : pair.m_pProxy0;
  // A compound's contacts can belong to several colliders, and one of them may leave the trigger
  // while the others stay.
  if (other->getCollisionShape()->isCompound()) return false;
  scratch.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch);
  // With anything but one manifold, it is unclear which contacts to keep, so the usual path
  // handles the pair.
  if (scratch.size() != 1) return false;
  const btPersistentManifold& m = *scratch[0];
  bool touched = false;
  for (int k = 0; k < m.getNumContacts() && !touched; ++k) touched = m.getContactPoint(k).getDistance() <= TouchDistance;
  if (!touched) return false;
  // A box with half extents of 10 accepts corners up to 9.95 from its centre on each axis, so a
  // body near the wall still gets a real test.
  const btVector3 half = static_cast<const btBoxShape*>(trigger->getCollisionShape())->getHalfExtentsWithMargin() -
                         btVector3(InsideMargin, InsideMargin, InsideMargin);
  const btTransform toBox = trigger->getWorldTransform().inverse();
  const btVector3 lo = otherProxy->m_aabbMin, hi = otherProxy->m_aabbMax;
  // The three bits of the number pick low or high per axis: 5 is binary 101, so high x, low y,
  // high z. The box is convex, so with all eight corners inside, the whole bounds are.
  for (int corner = 0; corner < 8; ++corner) {
    btVector3 p = toBox(btVector3(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z()));
    for (int i = 0; i < 3; ++i)
      if (std::fabs(p[i]) > half[i]) return false;
  }
  return true;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  // A new pair has no algorithm until the default callback has run, so first touches get the full
  // test. Returning early leaves the manifold as it was, and gatherPairs() goes on finding its old
  // points.
  if (pair.m_algorithm && staysInsideTrigger(pair, static_cast<Dispatcher&>(d).scratch)) return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(nearCallback);
}

// ---- construction ------------------------------------------------------------------------------------

World3D::World3D(PhysicsWorld& o) : owner(o) {
  // This hook is a Bullet global, shared by any Bullet worlds in the process, not a setting of
  // this world.
  gContactAddedCallback = contactAdded;
  world.setGravity(bt(owner.gravity()));
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

// Constraints leave the world before the bodies they join, and bodies before the colliders whose
// shapes they use. Body states are deleted last because collider states point at them. Constant
// forces are not owned here and just lose their link.
World3D::~World3D() {
  for (JointState* js : joints) {
    if (js->c) world.removeConstraint(js->c.get());
    disown(js->j);
    delete js;
  }
  for (BodyState* bs : bodies) {
    if (bs->built) world.removeRigidBody(bs->body.get());
    disown(bs->rb);
  }
  for (ColliderState* cs : colliders) {
    if (cs->objectAdded) world.removeCollisionObject(cs->object.get());
    disown(cs->c);
    delete cs;
  }
  for (BodyState* bs : bodies) delete bs;
  for (ConstantForce* f : constantForces) f->world_ = nullptr;
}

// ---- membership ----------------------------------------------------------------------------------------

void World3D::takeOut(ColliderState& cs) {
  dropPairsOf(&cs);
  detachFromBody(cs);
  // A solid that is part of a body has no object of its own in the world; detachFromBody() has
  // already dealt with it.
  if (cs.objectAdded) {
    world.removeCollisionObject(cs.object.get());
    cs.objectAdded = false;
  }
}

// Creates no Bullet body yet: the dirty flag makes the next sync() build it, once its colliders
// are attached.
void World3D::add(Rigidbody& rb) {
  stateFor(rb, &BodyState::rb, bodies, nextId);
  // The negated test also catches NaN, which compares false with everything; such a mass would
  // spread through the solver.
  if (!rb.kinematic_ && !(rb.mass_ > 0 && std::isfinite(rb.mass_))) {
    Log::error(describe(rb) + ": a dynamic body needs a mass above 0 (got " + std::to_string(rb.mass_) +
               "); it is made kinematic");
    rb.kinematic_ = true;
  }
  BodyState& bs = *rb.state_;
  bs.inWorld = true;
  bs.dirty = true;
  reattachAll = true;
}

void World3D::remove(Rigidbody& rb) {
  BodyState* bs = rb.state_;
  if (!bs || !bs->inWorld) return;
  bs->inWorld = false;
  // Must come before the solids are let go: it gives the body an empty shape, so later changes to
  // the colliders' shapes cannot leave it pointing at freed ones.
  unbuild(*bs);
  for (std::vector<ColliderState*>* parts : {&bs->solids, &bs->triggers}) {
    for (ColliderState* cs : *parts) {
      cs->body = nullptr;
      // Colliders still in the world are attached afresh in the next sync(), to another body or as
      // static ones.
      cs->needsAttach = cs->inWorld;
    }
    parts->clear();
  }
  // Pushes and moves still waiting must not hit the body if it is added again later.
  bs->dropPushes();
  bs->movePos = bs->moveRot = false;
  rb.velocity_ = rb.angularVelocity_ = {};
  reattachAll = true;
}

// ---- colliders ------------------------------------------------------------------------------------

void World3D::buildShape(ColliderState& cs, Vector3 scale) {
  const Collider& c = *cs.c;
  Vector3 s = absScale(scale);
  Collider::ShapeParams p = c.shapeParams();
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;
  switch (c.shapeType()) {
    case Collider::Shape::Box: {
      Vector3 size = p.size;
      btVector3 h(std::max(Tiny, std::fabs(size.x) * s.x * 0.5f), std::max(Tiny, std::fabs(size.y) * s.y * 0.5f),
                  std::max(Tiny, std::fabs(size.z) * s.z * 0.5f));
      auto box = std::make_unique<btBoxShape>(h);
      // The margin lies inside the box, and 0.04 would swallow a thin one. Half extents (1, 0.05,
      // 1) get 0.025.
      box->setMargin(std::min(0.04f, 0.5f * std::min({h.x(), h.y(), h.z()})));
      volume = 8 * h.x() * h.y() * h.z();
      shape = std::move(box);
      break;
    }
    case Collider::Shape::Sphere: {
      float r = std::max(Tiny, std::fabs(p.radius) * std::max({s.x, s.y, s.z}));
      shape = std::make_unique<btSphereShape>(r);
      volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
      break;
    }
    case Collider::Shape::Capsule: {
      int axis = static_cast<int>(p.axis);
      float r = std::max(Tiny, std::fabs(p.radius) * radialScale(s, axis));
      // Bullet wants the distance between the cap centres, while the collider gives the full
      // height. Height 2 and radius 0.5 give 1; height 0.5 would be negative and becomes 0, a
      // sphere.
      float len = std::max(0.0f, std::fabs(p.height) * s[axis] - 2 * r);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, len);
      else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, len);
      else shape = std::make_unique<btCapsuleShapeZ>(r, len);
      // Volumes serve as weights: rebuild() uses them to place the centre of mass and share the
      // mass out among the solids.
      volume = Mathf::PI * r * r * len + 4.0f / 3.0f * Mathf::PI * r * r * r;
      break;
    }
    case Collider::Shape::Cylinder: {
      int axis = static_cast<int>(p.axis);
      float r = std::max(Tiny, std::fabs(p.radius) * radialScale(s, axis));
      float half = std::max(Tiny, std::fabs(p.height) * s[axis] * 0.5f);
      if (axis == 0) shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
      else if (axis == 1) shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
      else shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
      volume = Mathf::PI * r * r * 2 * half;
      break;
    }
  }
  // colliderAt() and materialOf() find their way from a shape back to its collider through this
  // pointer.
  shape->setUserPointer(&cs);
  // The next assignment frees the old shape, so the object is switched to the new one first.
  if (cs.object) cs.object->setCollisionShape(shape.get());
  cs.shape = std::move(shape);
  cs.volume = volume;
  cs.builtShape = c.shapeType();
  cs.builtParams = p;
  cs.builtCenter = c.center;
  // The signed scale is stored although sizes use its absolute value, as sync() compares it with
  // the transform's scale directly.
  cs.builtScale = scale;
  cs.builtTrigger = c.isTrigger;
}

void World3D::placeOwnObject(ColliderState& cs) {
  Vector3 pos;
  Quaternion rot;
  colliderPose(*cs.c, pos, rot);
  cs.object->setWorldTransform(btTransform(bt(rot), bt(pos)));
  // Without this the broadphase keeps the old bounds, and a ray cast before the next step would
  // look in the old place. An object not yet added has no broadphase entry to update.
  if (cs.objectAdded) world.updateSingleAabb(cs.object.get());
}

void World3D::detachFromBody(ColliderState& cs) {
  BodyState* b = cs.body;
  if (!b) return;
  cs.body = nullptr;
  // A trigger has its own object and is no part of the body's shape, so the body can stay in the
  // world untouched.
  if (std::find(b->triggers.begin(), b->triggers.end(), &cs) != b->triggers.end()) {
    std::erase(b->triggers, &cs);
    return;
  }
  std::erase(b->solids, &cs);
  // The compound holds the old shape: take the body out until it is rebuilt.
  unbuild(*b);
}

// Builds the shape and decides who carries it: a solid with a body becomes part of that body,
// while triggers and solids without a body get a collision object of their own. It leaves the old
// place first, since buildShape() frees the old shape.
void World3D::attach(ColliderState& cs) {
  detachFromBody(cs);
  if (cs.objectAdded) {
    world.removeCollisionObject(cs.object.get());
    cs.objectAdded = false;
  }
  Transform& t = cs.c->transform();
  buildShape(cs, t.lossyScale());
  cs.stamp = t.hierarchyStamp();
  cs.needsAttach = false;
  BodyState* body = findBody(*cs.c);
  cs.body = body;
  if (body && !cs.builtTrigger) {
    cs.object.reset();
    // Kept in id order so the compound's children, and the first solid that sweepTriggers() uses,
    // do not depend on the order of attaching.
    auto at = std::lower_bound(body->solids.begin(), body->solids.end(), &cs,
                               [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    body->solids.insert(at, &cs);
    // Marks the body dirty; the body loop of sync() then rebuilds it once, however many solids
    // were attached.
    unbuild(*body);
    return;
  }
  if (!cs.object) cs.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *cs.object;
  o.setCollisionShape(cs.shape.get());
  o.setUserPointer(&cs);
  o.setUserIndex(TagCollider);
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Contacts are still found but push nothing. staysInsideTrigger() also recognises triggers by
  // this flag.
  if (cs.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Bullet skips pairs in which neither side is active, so a trigger that fell asleep could lose
  // touch with a sleeping body inside it.
  o.forceActivationState(DISABLE_DEACTIVATION);
  // Placed before it is added, so its first broadphase bounds are right.
  placeOwnObject(cs);
  world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  cs.objectAdded = true;
  if (body) body->triggers.push_back(&cs);
}

// ---- bodies ---------------------------------------------------------------------------------------------

void World3D::unbuild(BodyState& bs) {
  while (!bs.joints.empty()) unbuildJoint(*bs.joints.back());
  // The joints had to go first, since their constraints refer to this rigid body.
  if (bs.built) {
    world.removeRigidBody(bs.body.get());
    bs.built = false;
  }
  // The body object is kept, and with it the velocities, but its shape may be freed next, so it
  // holds the empty one until rebuild().
  if (bs.body) bs.body->setCollisionShape(&bs.empty);
  bs.compound.reset();
  bs.dirty = true;
}

void World3D::setActivation(BodyState& bs) {
  btRigidBody& b = *bs.body;
  // Kinematic bodies stay awake even where sleeping is allowed.
  if (bs.rb->isKinematic() || !owner.sleepingAllowed()) b.forceActivationState(DISABLE_DEACTIVATION);
  else b.forceActivationState(ACTIVE_TAG);
}

void World3D::rebuild(BodyState& bs) {
  unbuild(bs);
  Rigidbody& rb = *bs.rb;
  Transform& t = rb.transform();
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();
  // Brings world positions and rotations into the body's frame.
  Quaternion inv = rot.inverse();

  // Centre of mass: the one set, else the volume-weighted centre of the solids.
  float totalVolume = 0;
  for (ColliderState* cs : bs.solids) totalVolume += cs->volume;
  if (rb.comSet_) {
    bs.com = rb.com_;
  } else {
    Vector3 sum;
    for (ColliderState* cs : bs.solids) {
      Vector3 p;
      Quaternion r;
      colliderPose(*cs->c, p, r);
      sum += (inv * (p - pos)) * cs->volume;
    }
    // Weighted by volume: solids of volume 1 at x = 0 and 3 at x = 4 put the centre at x = 3.
    bs.com = totalVolume > 0 ? sum / totalVolume : Vector3{};
  }
  // Bullet puts a body's origin at its centre of mass, not at the object's position. Code that
  // moves poses between the two adds or takes off rot * com.
  Vector3 origin = pos + rot * bs.com;

  float mass = rb.mass_;
  btCollisionShape* shape = &bs.empty;
  // Used as it stands when there are no solids: without some inertia, a torque could not turn such
  // a body.
  btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
  if (!bs.solids.empty()) {
    bs.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.solids.size()));
    btMatrix3x3 sumI(0, 0, 0, 0, 0, 0, 0, 0, 0);
    bool direct = bs.solids.size() == 1;
    for (ColliderState* cs : bs.solids) {
      Vector3 p;
      Quaternion r;
      colliderPose(*cs->c, p, r);
      Vector3 lp = inv * (p - origin);
      Quaternion lr = (inv * r).normalized();
      // One solid sitting exactly on the centre of mass, unrotated, can be used without a
      // compound. The absolute value is needed because q and -q are the same rotation.
      direct = direct && lp.sqrMagnitude() < 1e-10f && std::fabs(lr.w) > 1 - 1e-6f;
      bs.compound->addChildShape(btTransform(bt(lr), bt(lp)), cs->shape.get());
      // Inertia about the centre of mass: rotated child tensor plus the parallel-axis term.
      float m = totalVolume > 0 ? mass * cs->volume / totalVolume : mass / float(bs.solids.size());
      btVector3 li;
      cs->shape->calculateLocalInertia(m, li);
      btMatrix3x3 R(bt(lr));
      btMatrix3x3 D(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
      btVector3 d = bt(lp);
      // The parallel-axis matrix, |d|^2 on the diagonal minus the products of d. A part of mass 2
      // at d = (3, 0, 0) adds nothing about x and 18 about y and z.
      btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                        d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                        d.dot(d) - d.z() * d.z());
      btMatrix3x3 I = R * D * R.transpose();
      for (int i = 0; i < 3; ++i) sumI[i] += I[i] + shift[i] * m;
    }
    // Bullet takes inertia as three values along the body's axes, so the off-diagonal terms are
    // not used.
    inertia = btVector3(sumI[0][0], sumI[1][1], sumI[2][2]);
    if (direct) {
      bs.compound.reset();
      shape = bs.solids[0]->shape.get();
    } else {
      shape = bs.compound.get();
    }
    // The solids' present poses are now built in; with the old stamps the next sync() would take
    // the body apart again.
    for (ColliderState* cs : bs.solids) cs->stamp = cs->c->transform().hierarchyStamp();
  }

  bool fresh = !bs.body;
  if (fresh) {
    // No motion state is given, because writeBack() carries the poses to the transforms.
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    bs.body = std::make_unique<btRigidBody>(ci);
    bs.body->setUserPointer(&bs);
    bs.body->setUserIndex(TagBody);
  } else {
    bs.body->setCollisionShape(shape);
  }
  btRigidBody& b = *bs.body;
  int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rb.isKinematic()) {
    b.setMassProps(0, btVector3(0, 0, 0));
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b.setMassProps(mass, inertia);
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  }
  // Set after setMassProps(), which changes the static flag by itself: a mass of 0 marks a body
  // static, and a kinematic one must not keep that.
  b.setCollisionFlags(flags);
  // Bullet's damping stays off because applyAccumulated() applies the drag.
  b.setDamping(0, 0);
  btTransform tr(bt(rot), bt(origin));
  b.setWorldTransform(tr);
  // Bullet derives a kinematic body's velocity from the gap between this pose and the world pose;
  // with both equal, a rebuild gives no push.
  b.setInterpolationWorldTransform(tr);
  b.updateInertiaTensor();

  // Continuous detection sweeps a sphere well inside the shape.
  bs.sweepRadius = 0;
  if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete && !rb.isKinematic() && shape != &bs.empty) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // Half extents (0.5, 1, 0.5) give a radius of 0.4. A radius of 0 turns continuous detection
    // off and makes sweepTriggers() pass the body by.
    bs.sweepRadius = 0.8f * std::min({half.x(), half.y(), half.z()});
  }
  b.setCcdMotionThreshold(bs.sweepRadius);
  b.setCcdSweptSphereRadius(bs.sweepRadius);

  // A rebuilt body still has its live velocities in Bullet; just a new one takes the stored ones.
  if (fresh && !rb.isKinematic()) {
    b.setLinearVelocity(bt(rb.velocity_));
    b.setAngularVelocity(bt(rb.angularVelocity_));
  }
  // Adding the body again makes Bullet ask PairFilter about its pairs anew, so a changed kind or
  // set of solids takes effect.
  world.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  bs.built = true;
  // These come after addRigidBody(), which gives the body the world's gravity and would overwrite
  // its own setting.
  rb.applyConstraints();
  rb.applyGravity();
  setActivation(bs);
  bs.dirty = false;
  bs.stamp = t.hierarchyStamp();
  bs.depth = depthOf(t);
  // Both poses start equal, so interpolation does not slide the body in from an older place.
  bs.prevPos = bs.curPos = pos;
  bs.prevRot = bs.curRot = rot;
  resort = true;
}

// Follows a transform that was moved from outside the step. The body jumps without sweeping the
// way and keeps its velocity; since both stored poses are reset, the jump is not smoothed on
// screen either.
void World3D::teleport(BodyState& bs) {
  Transform& t = bs.rb->transform();
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();
  btTransform tr(bt(rot), bt(pos + rot * bs.com));
  bs.body->setWorldTransform(tr);
  bs.body->setInterpolationWorldTransform(tr);
  bs.body->activate(true);
  world.updateSingleAabb(bs.body.get());
  bs.stamp = t.hierarchyStamp();
  bs.prevPos = bs.curPos = pos;
  bs.prevRot = bs.curRot = rot;
  int d = depthOf(t);
  if (d != bs.depth) {
    bs.depth = d;
    resort = true;
  }
}

// ---- joints ------------------------------------------------------------------------------------------------

void World3D::unbuildJoint(JointState& js) {
  if (js.c) {
    // The world holds a raw pointer to the constraint, so it is taken out before it is freed.
    world.removeConstraint(js.c.get());
    js.c.reset();
  }
  unlink(js);
}

void World3D::buildJoint(JointState& js) {
  Joint& j = *js.j;
  BodyState *A, *B;
  if (!jointBodies(js, A, B)) return;

  Transform& ta = A->rb->transform();
  Transform& tb = B->rb->transform();
  Vector3 anchor = Vector3::Scale(j.anchor, ta.lossyScale());
  Vector3 secondary = j.kind() == Joint::Kind::Character ? static_cast<CharacterJoint&>(j).swingAxis : Vector3::up();
  Quaternion frame = frameFrom(j.axis, secondary);
  // This quaternion turns z onto x, x onto y and y onto z, so the frame's z ends up along the
  // joint's axis.
  if (j.kind() == Joint::Kind::Hinge) frame = frame * Quaternion(0.5f, 0.5f, 0.5f, 0.5f);  // hinge turns about z
  if (!js.configured) {
    Vector3 worldAnchor = ta.position() + ta.rotation() * anchor;
    Quaternion invB = tb.rotation().inverse();
    js.connAnchor = j.autoConfigureConnectedAnchor ? invB * (worldAnchor - tb.position())
                                                   : Vector3::Scale(j.connectedAnchor, tb.lossyScale());
    // Stores the present relative turn as the zero from which limits and motors count. Kept for
    // rebuilds while configured is set, so a swung joint does not get a new zero.
    js.connRot = (invB * ta.rotation() * frame).normalized();
    js.configured = true;
  }
  // Bullet's angles are its first body's turn against its second: this body goes first so
  // that limits and motors read as this body relative to the connected one.
  btTransform fOwn(bt(frame), bt(anchor - A->com));
  btTransform fConn(bt(js.connRot), bt(js.connAnchor - B->com));
  btRigidBody& ownBody = *A->body;
  btRigidBody& conn = *B->body;
  switch (j.kind()) {
    case Joint::Kind::Character: {
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ownBody, conn, fOwn, fConn, RO_XYZ);
      // Equal lower and upper limits lock the three linear axes, so the anchors stay together and
      // the parts can just turn.
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      js.c = std::move(c);
      break;
    }
    case Joint::Kind::Hinge:
      js.c = std::make_unique<btHingeConstraint>(ownBody, conn, fOwn, fConn);
      break;
    case Joint::Kind::Fixed:
      js.c = std::make_unique<btFixedConstraint>(ownBody, conn, fOwn, fConn);
      break;
  }
  link(js, A, B);
  applyJointSettings(js);
  // Bullet's flag means "disable collisions between the two", the opposite of enableCollision.
  world.addConstraint(js.c.get(), !j.enableCollision);
}

void World3D::applyJointSettings(JointState& js) {
  if (!js.c) return;
  Joint& j = *js.j;
  constexpr float D = Mathf::Deg2Rad;
  if (j.kind() == Joint::Kind::Character) {
    auto& cj = static_cast<CharacterJoint&>(j);
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(js.c.get());
    // A high limit below the low one is raised to it, which locks the twist; Bullet would read
    // reversed limits as a free axis.
    float lo = cj.lowTwistLimit().limit, hi = std::max(lo, cj.highTwistLimit().limit);
    // The middle angle of the XYZ order is unique only within 90 degrees either way, so the first
    // swing has the tighter cap.
    float s1 = std::clamp(cj.swing1Limit().limit, 0.0f, 90.0f), s2 = std::clamp(cj.swing2Limit().limit, 0.0f, 180.0f);
    c->setAngularLowerLimit(btVector3(lo * D, -s1 * D, -s2 * D));
    c->setAngularUpperLimit(btVector3(hi * D, s1 * D, s2 * D));
    // Axes 3 to 5 are the turns about x, y and z. The twist has two limits but one bounce value,
    // so the larger counts.
    c->setBounce(3, std::max(cj.lowTwistLimit().bounciness, cj.highTwistLimit().bounciness));
    c->setBounce(4, cj.swing1Limit().bounciness);
    c->setBounce(5, cj.swing2Limit().bounciness);
  } else if (j.kind() == Joint::Kind::Hinge) {
    auto& hj = static_cast<HingeJoint&>(j);
    auto* c = static_cast<btHingeConstraint*>(js.c.get());
    if (hj.useLimits()) {
      JointLimits l = hj.limits();
      c->setLimit(l.min * D, std::max(l.min, l.max) * D, 0.9f, 0.3f, 1.0f - std::clamp(l.bounciness, 0.0f, 1.0f) * 0.5f);
    } else {
      c->setLimit(1, -1);  // lower above upper: free
    }
    JointMotor m = hj.motor();
    // Bullet wants the largest impulse per step, not a force: 100 at a step of 0.02 is 2. A later
    // change of the fixed step takes effect when the settings are applied again.
    c->enableAngularMotor(hj.useMotor(), m.targetVelocity * D, std::max(0.0f, m.force) * Time::fixedDeltaTime());
  }
  js.c->getRigidBodyA().activate(true);
  js.c->getRigidBodyB().activate(true);
}

// ---- the step -------------------------------------------------------------------------------------------

void World3D::sync() {
  reattachMoved();
  for (ColliderState* cs : colliders) {
    if (!cs->inWorld || followUiLayer(*cs)) continue;
    Collider& c = *cs->c;
    if (!cs->needsAttach && (c.shapeType() != cs->builtShape || c.shapeParams() != cs->builtParams ||
                             c.center != cs->builtCenter || c.isTrigger != cs->builtTrigger))
      cs->needsAttach = true;
    uint64_t stamp = c.transform().hierarchyStamp();
    // A changed scale needs a new shape. A free collider is just moved, and a solid on a child
    // object has its body rebuilt around the same shape, since its place in the body may differ.
    if (!cs->needsAttach && stamp != cs->stamp) {
      cs->stamp = stamp;
      if (c.transform().lossyScale() != cs->builtScale) cs->needsAttach = true;
      else if (!cs->body) placeOwnObject(*cs);
      else if (!cs->builtTrigger && &c.gameObject() != &cs->body->rb->gameObject()) unbuild(*cs->body);
    }
    if (cs->needsAttach) attach(*cs);
    else if (cs->body && cs->builtTrigger) placeOwnObject(*cs);  // rides along with its body
  }
  for (BodyState* bs : bodies) {
    if (!bs->inWorld) continue;
    // rebuild() reads the transform itself, so a dirty body that has also moved needs no
    // teleport().
    if (bs->dirty) rebuild(*bs);
    else if (bs->rb->transform().hierarchyStamp() != bs->stamp) teleport(*bs);
  }
  buildPendingJoints();
  sortParentsFirst();
}

void World3D::applyAccumulated(BodyState& bs, float dt) {
  btRigidBody& b = *bs.body;
  Rigidbody& rb = *bs.rb;
  if (bs.movePos || bs.moveRot) {
    const btTransform& cur = b.getWorldTransform();
    Quaternion rot = bs.moveRot ? bs.moveRotation : eq(cur.getRotation());
    // When just a rotation is asked for, the object's position is kept, not the centre of mass;
    // the body turns about its object's origin.
    Vector3 pos = bs.movePos ? bs.movePosition : ev(cur.getOrigin()) - eq(cur.getRotation()) * bs.com;
    btTransform tr(bt(rot), bt(pos + rot * bs.com));
    b.setWorldTransform(tr);
    if (!rb.isKinematic()) b.setInterpolationWorldTransform(tr);  // kinematic: the step derives the push
    world.updateSingleAabb(&b);
    bs.movePos = bs.moveRot = false;
  }
  if (rb.isKinematic()) return;
  // An unpushed body is not woken, so it can go on sleeping.
  bool pushed = bs.force != Vector3{} || bs.impulse != Vector3{} || bs.dv != Vector3{} || bs.torque != Vector3{} ||
                bs.angularImpulse != Vector3{} || bs.dw != Vector3{};
  btVector3 v = b.getLinearVelocity();
  btVector3 w = b.getAngularVelocity();
  if (pushed) {
    // dv is a speed change and ignores mass; the rest is divided by it. Force 10 over 0.02 plus
    // impulse 1 on mass 2 adds (0.2 + 1) / 2 = 0.6. The linear factor removes frozen axes.
    v += (bt(bs.dv) + (bt(bs.force) * dt + bt(bs.impulse)) * b.getInvMass()) * b.getLinearFactor();
    w += (bt(bs.dw) + b.getInvInertiaTensorWorld() * (bt(bs.torque) * dt + bt(bs.angularImpulse))) * b.getAngularFactor();
    bs.dropPushes();
    b.activate(true);
  }
  // Drag 2 at a step of 0.02 keeps 0.96 of the speed. Drag 60 would give -0.2 and reverse the
  // motion, so it stops at 0.
  if (rb.drag() > 0) v *= std::max(0.0f, 1.0f - rb.drag() * dt);
  if (rb.angularDrag() > 0) w *= std::max(0.0f, 1.0f - rb.angularDrag() * dt);
  b.setLinearVelocity(v);
  b.setAngularVelocity(w);
  if (!owner.sleepingAllowed()) {
    int st = b.getActivationState();
    // Covers bodies that were awake when sleeping was turned off. Those already asleep stay so
    // until something wakes them.
    if (st != ISLAND_SLEEPING && st != DISABLE_DEACTIVATION) b.forceActivationState(DISABLE_DEACTIVATION);
  }
}

void World3D::step(float dt) {
  sync();
  for (ConstantForce* f : constantForces) {
    Rigidbody* rb = f->GetComponent<Rigidbody>();
    // Runs after sync(), so bodies added since the last step are built by now and get their force
    // in their first step.
    if (!rb || !rb->state_ || !rb->state_->built || rb->isKinematic()) continue;
    Quaternion r = rb->rotation();
    rb->state_->force += f->force + r * f->relativeForce;
    rb->state_->torque += f->torque + r * f->relativeTorque;
  }
  for (BodyState* bs : bodies) {
    if (!bs->built) continue;
    applyAccumulated(*bs, dt);
    // Start of the path for sweepTriggers(), taken after the requested moves so that a jump does
    // not count as crossing what lies between.
    bs->prevCom = ev(bs->body->getWorldTransform().getOrigin());
  }
  // With 0 substeps Bullet makes one step of exactly dt and keeps no leftover time; the engine's
  // fixed step does that work.
  world.stepSimulation(dt, 0, dt);
  // Poses are written before events go out, so handlers see where things ended up. The sweep
  // follows gatherPairs() because it reads and extends the same list.
  writeBack();
  gatherPairs();
  sweepTriggers();
  deriveEvents();
  dispatch();
}

void World3D::writeBack() {
  for (BodyState* bs : bodies) {
    if (!bs->built) continue;
    // A sleeping body gets two equal poses; otherwise interpolation would replay its last
    // movement.
    if (!bs->body->isActive()) {
      bs->prevPos = bs->curPos;
      bs->prevRot = bs->curRot;
      continue;
    }
    const btTransform& tr = bs->body->getWorldTransform();
    Quaternion rot = eq(tr.getRotation());
    Vector3 pos = ev(tr.getOrigin()) - rot * bs->com;
    bs->prevPos = bs->curPos;
    bs->prevRot = bs->curRot;
    bs->curPos = pos;
    bs->curRot = rot;
    Transform& t = bs->rb->transform();
    // Bodies are sorted parents first, so a parent's write cannot shift a child that has already
    // been placed.
    t.setWorldPoseSilently(pos, rot);
    bs->stamp = t.hierarchyStamp();
  }
}

// ---- events ---------------------------------------------------------------------------------------------

void World3D::gatherPairs() {
  current.clear();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (!np) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // One manifold of a compound can hold several collider pairs, so its points are grouped by
    // searching just the records it has added itself.
    size_t start = current.size();
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > TouchDistance) continue;
      ColliderState* c0 = colliderAt(o0, p.m_index0);
      ColliderState* c1 = colliderAt(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->inWorld || !c1->inWorld) continue;
      // The lower id goes first so that a pair keeps its key from step to step, whichever object
      // Bullet names first.
      bool swap = c0->id > c1->id;
      ColliderState* a = swap ? c1 : c0;
      ColliderState* b = swap ? c0 : c1;
      PairRecord* rec = nullptr;
      for (size_t r = start; r < current.size(); ++r)
        if (current[r].a == a && current[r].b == b) rec = &current[r];
      if (!rec) {
        rec = &current.emplace_back();
        rec->a = a;
        rec->b = b;
        rec->trigger = a->builtTrigger || b->builtTrigger;
      }
      // Points beyond the limit are dropped, but the pair itself still counts as touching.
      if (rec->count < Collision::MaxContacts) {
        auto& pt = rec->points[rec->count++];
        pt.point = ev((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from its second object to its first; it is flipped along with the
        // pair so that it still runs from b to a.
        pt.normalOnB = swap ? -ev(p.m_normalWorldOnB) : ev(p.m_normalWorldOnB);
        pt.separation = p.getDistance();
      }
    }
  }
  for (PairRecord& r : current) {
    r.velA = r.a->body && r.a->body->built ? ev(r.a->body->body->getLinearVelocity()) : Vector3{};
    r.velB = r.b->body && r.b->body->built ? ev(r.b->body->body->getLinearVelocity()) : Vector3{};
  }
}

// A fast body may cross a trigger within one step: sweep its path and count the crossing.
void World3D::sweepTriggers() {
  std::vector<ColliderState*>& hits = sweepHits;
  for (BodyState* bs : bodies) {
    if (!bs->built || bs->sweepRadius <= 0 || bs->solids.empty()) continue;
    btVector3 from = bt(bs->prevCom), to = bs->body->getWorldTransform().getOrigin();
    // On such a short path the ordinary contacts see the trigger. With a radius of 0.4 and a step
    // of 0.02, the sweep starts at a speed of 20.
    if ((to - from).length2() < bs->sweepRadius * bs->sweepRadius) continue;
    hits.clear();
    btSphereShape sphere(bs->sweepRadius);
    // One solid stands for the whole body, so a crossing gives one pair per trigger however many
    // solids there are.
    ColliderState* self = bs->solids.front();
    TriggerSweep cb;
    cb.self = bs;
    cb.solid = self;
    cb.touching = &current;
    cb.hits = &hits;
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), cb);
    for (ColliderState* trig : hits) {
      ColliderState* a = self->id < trig->id ? self : trig;
      ColliderState* b = self->id < trig->id ? trig : self;
      PairRecord& rec = current.emplace_back();
      rec.a = a;
      rec.b = b;
      rec.trigger = true;
      // The trigger's side is recorded as standing still, and the record gets no contact points.
      rec.velA = a == self ? ev(bs->body->getLinearVelocity()) : Vector3{};
      rec.velB = b == self ? ev(bs->body->getLinearVelocity()) : Vector3{};
    }
  }
}

bool World3D::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  // Objects that game code moved since the last step are brought up to date first, so the ray
  // meets them where they are now.
  sync();
  Vector3 d = direction.normalized();
  // The negated test refuses NaN as well as 0 and negative lengths. On a false return the caller's
  // hit is left unchanged.
  if (!origin.isFinite() || !direction.isFinite() || d == Vector3{} || !(maxDistance > 0)) return false;
  // Infinity is the default length, and an end point at infinity would give Bullet nothing it can
  // calculate with.
  float len = std::min(maxDistance, RayLimit);
  btVector3 from = bt(origin), to = bt(origin + d * len);
  RayCallback cb(from, to);
  cb.layerMask = layerMask;
  world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = ev(cb.m_hitPointWorld);
  hit.normal = ev(cb.m_hitNormalWorld).normalized();
  // The fraction runs along the shortened ray: 0.25 of a length of 40 is 10.
  hit.distance = cb.m_closestHitFraction * len;
  hit.collider = cb.collider->c;
  hit.rigidbody = cb.collider->body ? cb.collider->body->rb : nullptr;
  return true;
}

// ---- interpolation: only what is drawn moves between steps ---------------------------------------------------

void World3D::showInterpolated(float alpha) {
  for (BodyState* bs : bodies) {
    if (!bs->built || bs->rb->interpolation() != RigidbodyInterpolation::Interpolate) continue;
    Transform& t = bs->rb->transform();
    // Game code moved the object after the step; its pose wins and is not smoothed over.
    if (t.hierarchyStamp() != bs->stamp) continue;
    // With x going from 1 to 2 and alpha 0.25, the object is shown at 1.25. The stamp is not
    // updated, since restoreExact() compares against it.
    t.setWorldPoseSilently(Vector3::Lerp(bs->prevPos, bs->curPos, alpha),
                           Quaternion::Slerp(bs->prevRot, bs->curRot, alpha));
    bs->shown = true;
  }
}

void World3D::restoreExact() {
  for (BodyState* bs : bodies) {
    if (!bs->shown) continue;
    // Cleared before the built test, so a body taken apart during the frame does not carry the
    // mark into a later one.
    bs->shown = false;
    if (!bs->built) continue;
    Transform& t = bs->rb->transform();
    // A differing stamp means the object was moved while the blended pose was shown; that move
    // stays, and the next sync() teleports the body to it.
    if (t.hierarchyStamp() == bs->stamp) t.setWorldPoseSilently(bs->curPos, bs->curRot);
  }
}

}  // namespace eng::physics
