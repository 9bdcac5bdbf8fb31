// The physics module: the frame hooks, world settings and the game-facing statics.
#include "engine/physics/world.h"

#include <algorithm>

#include "engine/physics/internal_box2d.h"
#include "engine/physics/internal_bullet.h"

namespace eng {

// The 3D world is built at once, so code here uses w3_ without a null test. The 2D world waits for
// its first component, so w2_ is tested before use.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), w3_(std::make_unique<physics::World3D>(*this)) {}

// Defaulted here because the unique_ptr members can only delete the worlds where their types are
// complete.
PhysicsWorld::~PhysicsWorld() = default;

// Only adds come through here. Remove and release test w2_ instead, so a leaving component never
// creates a world.
physics::World2D& PhysicsWorld::world2D() {
  if (!w2_) w2_ = std::make_unique<physics::World2D>(*this);
  return *w2_;
}

// ---- frame hooks ----

void PhysicsWorld::onFixedStep(float dt) {
  w3_->step(dt);
  if (w2_) w2_->step(dt);
}

void PhysicsWorld::onLateUpdate() {
  const TimeState& t = engine_.time();
  // Without a positive step length there is no fraction to compute, and zero would divide by zero.
  if (t.fixedDeltaTime <= 0) return;
  // Fraction of a step elapsed since the last fixed step: with a step of 0.02, time 1.05 and
  // fixedTime 1.04 give 0.5. If time runs ahead to 1.07 the result is 1.5, which the clamp turns
  // into 1, so poses are never extrapolated.
  float alpha = static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime);
  w3_->showInterpolated(std::clamp(alpha, 0.0f, 1.0f));
}

void PhysicsWorld::onEndOfFrame() { w3_->restoreExact(); }

// ---- settings ----

void PhysicsWorld::setGravity(Vector3 g) {
  if (!g.isFinite()) {
    Log::error("Physics: refused a non-finite gravity");
    return;
  }
  gravity_ = g;
  // Bullet copies world gravity onto its active bodies, so this comes before the loop, which then
  // restores each body's own gravity setting and also reaches sleeping ones.
  w3_->world.setGravity(physics::bt(g));
  for (physics::BodyState* bs : w3_->bodies)
    if (bs->built) bs->rb->applyGravity();
}

void PhysicsWorld::setGravity2D(Vector2 g) {
  if (!Vector3(g).isFinite()) {
    Log::error("Physics2D: refused a non-finite gravity");
    return;
  }
  gravity2D_ = g;
  // Box2D reads world gravity while stepping, so no loop over the bodies is needed.
  if (w2_) w2_->world.SetGravity(physics::b2(g));
}

void PhysicsWorld::setSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  for (physics::BodyState* bs : w3_->bodies)
    if (bs->built) w3_->setActivation(*bs);
  // Turning sleep off also wakes a sleeping Box2D body.
  if (w2_)
    for (physics::Body2DState* bs : w2_->bodies)
      if (bs->body) bs->body->SetSleepingAllowed(on);
}

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return w3_->raycast(origin, direction, hit, maxDistance, layerMask);
}

// ---- membership ----

void PhysicsWorld::add(Collider& c) { w3_->add(c); }
void PhysicsWorld::remove(Collider& c) { w3_->remove(c); }
void PhysicsWorld::release(Collider& c) { w3_->release(c); }
void PhysicsWorld::add(Rigidbody& b) { w3_->add(b); }
void PhysicsWorld::remove(Rigidbody& b) { w3_->remove(b); }
void PhysicsWorld::release(Rigidbody& b) { w3_->release(b); }
void PhysicsWorld::add(Joint& j) { w3_->add(j); }
void PhysicsWorld::remove(Joint& j) { w3_->remove(j); }
void PhysicsWorld::release(Joint& j) { w3_->release(j); }
void PhysicsWorld::add(ConstantForce& f) {
  // Adding the same force twice keeps one entry, so a single erase-by-value in remove takes it out
  // fully.
  if (std::find(w3_->constantForces.begin(), w3_->constantForces.end(), &f) == w3_->constantForces.end())
    w3_->constantForces.push_back(&f);
}
void PhysicsWorld::remove(ConstantForce& f) { std::erase(w3_->constantForces, &f); }
void PhysicsWorld::add(Collider2D& c) { world2D().add(c); }
void PhysicsWorld::remove(Collider2D& c) {
  if (w2_) w2_->remove(c);
}
void PhysicsWorld::release(Collider2D& c) {
  if (w2_) w2_->release(c);
}
void PhysicsWorld::add(Rigidbody2D& b) { world2D().add(b); }
void PhysicsWorld::remove(Rigidbody2D& b) {
  if (w2_) w2_->remove(b);
}
void PhysicsWorld::release(Rigidbody2D& b) {
  if (w2_) w2_->release(b);
}
void PhysicsWorld::add(HingeJoint2D& j) { world2D().add(j); }
void PhysicsWorld::remove(HingeJoint2D& j) {
  if (w2_) w2_->remove(j);
}
void PhysicsWorld::release(HingeJoint2D& j) {
  if (w2_) w2_->release(j);
}

// ---- how components join and leave (one protocol for all of them) ----

namespace physics {

template <class Self, class Base>
void WorldMember<Self, Base>::engineEnable() {
  Base::engineEnable();
  // The world is remembered so that leaving goes to the one that was joined.
  world_ = &currentWorld();
  world_->add(static_cast<Self&>(*this));
}
template <class Self, class Base>
void WorldMember<Self, Base>::engineDisable() {
  // world_ stays set after a disable, so a later release still reaches the world. It is null if
  // the component was never enabled.
  if (world_) world_->remove(static_cast<Self&>(*this));
  Base::engineDisable();
}
template <class Self, class Base>
void WorldMember<Self, Base>::engineDestroy() {
  releaseFromWorld();
  Base::engineDestroy();
}
// Clearing world_ makes a second call harmless, as when a destructor follows engineDestroy. A
// destructor must call this from Self itself, while the cast to Self is still valid.
template <class Self, class Base>
void WorldMember<Self, Base>::releaseFromWorld() {
  if (world_) world_->release(static_cast<Self&>(*this));
  world_ = nullptr;
}

// The template bodies live in this file, so a new component type needs its own line here or it
// will not link.
template class WorldMember<Collider, Behaviour>;
template class WorldMember<Rigidbody, Component>;
template class WorldMember<ConstantForce, Behaviour>;
template class WorldMember<Joint, JointEnds<Vector3, Rigidbody, JointState>>;
template class WorldMember<Collider2D, Behaviour>;
template class WorldMember<Rigidbody2D, Component>;
template class WorldMember<HingeJoint2D, JointEnds<Vector2, Rigidbody2D, Joint2DState>>;

}  // namespace physics

// ---- game-facing statics ----

using physics::currentWorld;

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return currentWorld().raycast(origin, direction, hit, maxDistance, layerMask);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  // Filled by the query and then dropped, as this overload reports only whether something was hit.
  RaycastHit hit;
  return currentWorld().raycast(origin, direction, hit, maxDistance, layerMask);
}
Vector3 Physics::gravity() { return currentWorld().gravity(); }
void Physics::setGravity(Vector3 g) { currentWorld().setGravity(g); }
void Physics::setSleepingAllowed(bool on) { currentWorld().setSleepingAllowed(on); }

Vector2 Physics2D::gravity() { return currentWorld().gravity2D(); }
void Physics2D::setGravity(Vector2 g) { currentWorld().setGravity2D(g); }

}  // namespace eng
