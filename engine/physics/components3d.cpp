// The 3D components: what game code sets and calls, passed on to the world.
#include <string>

#include "engine/physics/internal_bullet.h"

namespace eng {

using physics::bt;
using physics::eq;
using physics::ev;

// ---- materials ---------------------------------------------------------------------------------

float PhysicMaterial::combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
  // The two sides may name different modes; the one with the higher enum value wins, so the result
  // is the same whichever collider comes first. With a = 0.2 and b = 0.6, Average gives 0.4 and
  // Multiply gives 0.12.
  switch (std::max(ma, mb)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value that is none of the four modes; it then counts as Average.
  return (a + b) * 0.5f;
}

// ---- colliders -------------------------------------------------------------------------------------

Collider::Collider(const Collider& o)
    : WorldMember(o), isTrigger(o.isTrigger), center(o.center), ownMaterial_(o.ownMaterial_) {
  // A private material stays private to the copy; a shared one stays shared.
  material_ = o.ownMaterial_ && o.material_ ? std::make_shared<PhysicMaterial>(*o.material_) : o.material_;
}

// Released here, while the members of this class still exist for the world to use.
Collider::~Collider() { releaseFromWorld(); }

// Copy on first write: a shared material is cloned before the caller gets a reference to change,
// so other holders of it keep their values. With no material at all, a default one is made. Later
// calls return the same private copy.
PhysicMaterial& Collider::material() {
  if (!ownMaterial_ || !material_) {
    material_ = std::make_shared<PhysicMaterial>(material_ ? *material_ : PhysicMaterial{});
    ownMaterial_ = true;
  }
  return *material_;
}

// The world's own link comes first, since it names the body the collider is really attached to.
// Until there is one, the hierarchy is searched instead.
Rigidbody* Collider::attachedRigidbody() const {
  if (state_ && state_->body) return state_->body->rb;
  return attached() ? GetComponentInParent<Rigidbody>() : nullptr;
}

// ---- rigid body ------------------------------------------------------------------------------------

Rigidbody::Rigidbody(const Rigidbody& o)
    : WorldMember(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      comSet_(o.comSet_),
      com_(o.com_),
      interpolation_(o.interpolation_),
      ccd_(o.ccd_),
      constraints_(o.constraints_),
      maxAngularVelocity_(o.maxAngularVelocity_) {}

Rigidbody::~Rigidbody() { releaseFromWorld(); }

// Returns true when the caller must stop. The bad value is logged and dropped, so no NaN or
// infinity gets stored or reaches Bullet, where it would spread through the simulation.
bool Rigidbody::refuse(const char* what, Vector3 v) const {
  if (v.isFinite()) return false;
  Log::error(describe(*this) + ": refused a non-finite " + what);
  return true;
}

namespace {
// The body only counts while the state's built flag is set; a non-null pointer alone is not
// enough. Callers take null to mean that they should use their own fields.
btRigidBody* built(const Rigidbody& rb) {
  return rb.state_ && rb.state_->built ? rb.state_->body.get() : nullptr;
}
}  // namespace

void Rigidbody::applyConstraints() {
  btRigidBody* b = built(*this);
  if (!b) return;
  // Bullet multiplies movement along each axis by its factor, so a set flag gives 0 and locks the
  // axis. FreezePositionY alone gives the linear factor (1, 0, 1).
  auto free = [this](uint32_t flag) { return (constraints_ & flag) ? 0.0f : 1.0f; };
  using C = RigidbodyConstraints;
  b->setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
  b->setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
}

void Rigidbody::applyGravity() {
  btRigidBody* b = built(*this);
  if (!b) return;
  if (useGravity_) {
    // The flag decides whether Bullet's world hands its own gravity to the body, and the body's
    // own gravity is set beside it. Both must change together, or the world's value could come
    // back.
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(bt(world_->gravity()));
  } else {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
}

// ---- settings ----

void Rigidbody::setMass(float m) {
  bool good = m > 0 && Mathf::IsFinite(m);
  // Outside the world any value is stored, even a bad one. Once inside, a bad value is refused and
  // the old mass stays.
  if (!state_ || !state_->inWorld) {
    mass_ = m;  // checked when the body enters the world
    return;
  }
  if (!good) {
    Log::error(describe(*this) + ": refused mass " + std::to_string(m) + " (it must be above 0)");
    return;
  }
  float old = mass_;
  mass_ = m;
  if (btRigidBody* b = built(*this); b && !kinematic_) {
    // For an unchanged shape inertia grows in step with mass, so it is scaled instead of computed
    // from the shapes again: going from 2 to 6 multiplies it by 3. The old mass must be read
    // before mass_ is overwritten.
    b->setMassProps(m, b->getLocalInertia() * (m / old));
    b->updateInertiaTensor();
    // Bullet keeps gravity as a force, mass times acceleration, so it is set again for the new
    // mass.
    applyGravity();
  }
}

void Rigidbody::setDrag(float d) {
  if (!Mathf::IsFinite(d) || d < 0) {
    Log::error(describe(*this) + ": refused drag " + std::to_string(d));
    return;
  }
  drag_ = d;
}
void Rigidbody::setAngularDrag(float d) {
  if (!Mathf::IsFinite(d) || d < 0) {
    Log::error(describe(*this) + ": refused angular drag " + std::to_string(d));
    return;
  }
  angularDrag_ = d;
}
void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  applyGravity();
}

// A centre set by hand wins over the one in the world's data; with neither, it is the object's
// origin.
Vector3 Rigidbody::centerOfMass() const {
  if (comSet_) return com_;
  return state_ ? state_->com : Vector3{};
}
void Rigidbody::setCenterOfMass(Vector3 local) {
  if (refuse("centre of mass", local)) return;
  com_ = local;
  comSet_ = true;
  // The Bullet body has its origin at the centre of mass, so a new centre moves the body's frame
  // against its shapes. The built body is given up instead of being patched.
  if (state_ && world_) world_->world3D().unbuild(*state_);
}
void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  if (state_ && world_) world_->world3D().unbuild(*state_);
}
Vector3 Rigidbody::worldCenterOfMass() const {
  // No offset is added here because the body's origin already is the centre of mass.
  if (btRigidBody* b = built(*this)) return ev(b->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * centerOfMass();
}

void Rigidbody::setIsKinematic(bool on) {
  if (kinematic_ == on) return;
  // setMass stores unchecked values before the body enters the world, so a kinematic body may
  // carry a mass that a dynamic one cannot have. This is the check for that case.
  if (!on && state_ && state_->inWorld && !(mass_ > 0 && Mathf::IsFinite(mass_))) {
    Log::error(describe(*this) + ": a dynamic body needs a mass above 0; it stays kinematic");
    return;
  }
  kinematic_ = on;
  // Either way the body starts from rest.
  velocity_ = angularVelocity_ = {};
  if (state_) {
    physics::BodyState& s = *state_;
    // Forces and impulses queued under the old mode must not act on the body after the switch.
    s.dropPushes();
    if (s.body) {
      s.body->setLinearVelocity(btVector3(0, 0, 0));
      s.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (world_) world_->world3D().unbuild(s);
  }
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
  // Setting the same mode again returns early, which spares a needless unbuild.
  if (ccd_ == m) return;
  ccd_ = m;
  if (state_ && world_) world_->world3D().unbuild(*state_);
}
void Rigidbody::setConstraints(uint32_t c) {
  // Bits outside FreezeAll are dropped, so constraints_ only ever takes known flags from here.
  constraints_ = c & RigidbodyConstraints::FreezeAll;
  applyConstraints();
}
void Rigidbody::setFreezeRotation(bool on) {
  // Only the rotation bits change; frozen position axes stay as they are.
  setConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}
void Rigidbody::setMaxAngularVelocity(float w) {
  if (!Mathf::IsFinite(w) || w < 0) {
    Log::error(describe(*this) + ": refused max angular velocity " + std::to_string(w));
    return;
  }
  maxAngularVelocity_ = w;
}

// ---- velocities ----

Vector3 Rigidbody::velocity() const {
  // Once built, Bullet's value is the true one; velocity_ only stands in until then. setVelocity
  // writes to the same place that this reads from.
  if (btRigidBody* b = built(*this)) return ev(b->getLinearVelocity());
  return velocity_;
}
void Rigidbody::setVelocity(Vector3 v) {
  if (refuse("velocity", v) || kinematic_) return;
  if (btRigidBody* b = built(*this)) {
    b->setLinearVelocity(bt(v));
    // A sleeping body would not move with its new velocity, so it is woken. A zero velocity wakes
    // nothing, so code that keeps writing zero lets the body sleep.
    if (v != Vector3{}) b->activate(true);
  } else {
    velocity_ = v;
  }
}
Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = built(*this)) return ev(b->getAngularVelocity());
  return angularVelocity_;
}
void Rigidbody::setAngularVelocity(Vector3 w) {
  if (refuse("angular velocity", w) || kinematic_) return;
  if (btRigidBody* b = built(*this)) {
    b->setAngularVelocity(bt(w));
    if (w != Vector3{}) b->activate(true);
  } else {
    angularVelocity_ = w;
  }
}
Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
  // Bullet wants the offset from the centre of mass, in world axes, and adds the part due to spin.
  // Spinning at (0, 0, 2), a point at offset (1, 0, 0) gains (0, 2, 0).
  if (btRigidBody* b = built(*this)) return ev(b->getVelocityInLocalPoint(bt(p) - b->getWorldTransform().getOrigin()));
  return velocity_;
}

// ---- pose ----

Vector3 Rigidbody::position() const {
  if (btRigidBody* b = built(*this)) {
    const btTransform& t = b->getWorldTransform();
    // Bullet's origin is the centre of mass, so the turned offset is taken off to get the object's
    // position. With com (0, 1, 0), no rotation and the origin at (0, 5, 0), the result is (0, 4,
    // 0).
    return ev(t.getOrigin()) - eq(t.getRotation()) * state_->com;
  }
  return transform().position();
}
Quaternion Rigidbody::rotation() const {
  if (btRigidBody* b = built(*this)) return eq(b->getWorldTransform().getRotation());
  return transform().rotation();
}
void Rigidbody::MovePosition(Vector3 p) {
  if (refuse("position", p)) return;
  // Without world data there is no step to carry out the move, so the transform is set at once.
  // Otherwise the target is only noted, and a later call before it is used replaces it.
  if (!state_) {
    transform().setPosition(p);
    return;
  }
  state_->movePos = true;
  state_->movePosition = p;
}
void Rigidbody::MoveRotation(Quaternion q) {
  if (!q.isFinite()) {
    Log::error(describe(*this) + ": refused a non-finite rotation");
    return;
  }
  if (!state_) {
    transform().setRotation(q);
    return;
  }
  state_->moveRot = true;
  // Normalized so that the stored target is a pure rotation, even if the caller's product of
  // quaternions has drifted from unit length.
  state_->moveRotation = q.normalized();
}

// ---- forces ----

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (refuse("force", f) || !state_ || kinematic_) return;
  // Pushes are summed in the state and not given to Bullet here, so several calls add up and the
  // order of calls does not matter.
  physics::BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.force += f; break;
    case ForceMode::Impulse: s.impulse += f; break;
    case ForceMode::VelocityChange: s.dv += f; break;
    // An acceleration is turned into the velocity it yields over one fixed step: 10 over a step of
    // 0.02 adds 0.2. Mass plays no part.
    case ForceMode::Acceleration: s.dv += f * Time::fixedDeltaTime(); break;
  }
}
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
  if (refuse("force", f)) return;
  AddForce(rotation() * f, mode);
}
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (refuse("torque", t) || !state_ || kinematic_) return;
  physics::BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.torque += t; break;
    case ForceMode::Impulse: s.angularImpulse += t; break;
    case ForceMode::VelocityChange: s.dw += t; break;
    case ForceMode::Acceleration: s.dw += t * Time::fixedDeltaTime(); break;
  }
}
void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) {
  if (refuse("torque", t)) return;
  AddTorque(rotation() * t, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
  if (refuse("force", f) || refuse("position", p) || !state_ || kinematic_) return;
  // The lever arm runs from the centre of mass, not from the object's position; a push through the
  // centre therefore adds no torque.
  Vector3 arm = p - worldCenterOfMass();
  AddForce(f, mode);
  // The turning part, as the force or impulse it amounts to.
  switch (mode) {
    // An arm of (2, 0, 0) and a force of (0, 3, 0) give a torque of (0, 0, 6).
    case ForceMode::Force: state_->torque += Vector3::Cross(arm, f); break;
    case ForceMode::Impulse: state_->angularImpulse += Vector3::Cross(arm, f); break;
    // The turning part is queued as an angular impulse, which needs mass in it, so the velocity
    // change is first multiplied by mass_. With mass 2, the same arm and a change of (0, 3, 0)
    // give (0, 0, 12).
    case ForceMode::VelocityChange: state_->angularImpulse += Vector3::Cross(arm, f * mass_); break;
    case ForceMode::Acceleration:
      state_->angularImpulse += Vector3::Cross(arm, f * (mass_ * Time::fixedDeltaTime()));
      break;
  }
}

// ---- sleeping ----

void Rigidbody::Sleep() {
  btRigidBody* b = built(*this);
  if (!b || kinematic_) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  // The forced call sets the state even where Bullet's ordinary setter would ignore it, as it does
  // for a body whose deactivation is disabled.
  b->forceActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (built(*this)) world_->world3D().setActivation(*state_);
}
bool Rigidbody::IsSleeping() const {
  btRigidBody* b = built(*this);
  // A body that is not built counts as awake.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

// ---- joints ----------------------------------------------------------------------------------------------

Joint::Joint(const Joint& o) : WorldMember(o), axis(o.axis) {}

Joint::~Joint() { releaseFromWorld(); }

void Joint::setConnectedBody(Rigidbody* b) {
  connected_ = b;
  // A new partner deserves a new report: without this, jointEndsFound would stay silent if the new
  // connection is unusable too.
  reportedMissing_ = false;
  if (state_ && world_) {
    world_->world3D().unbuildJoint(*state_);
    // Settings worked out against the former partner must not be taken as valid for the new one.
    state_->configured = false;
  }
}

void Joint::limitsChanged() {
  // Applied to the world's joint data without unbuilding it. With no state yet, the new values
  // simply wait in the component's fields.
  if (state_ && world_) world_->world3D().applyJointSettings(*state_);
}

namespace {
// The setters call this before they store anything, so a refused limit leaves the former one in
// force.
bool goodLimit(const Joint& j, const SoftJointLimit& l) {
  if (Mathf::IsFinite(l.limit) && Mathf::IsFinite(l.bounciness) && Mathf::IsFinite(l.contactDistance)) return true;
  Log::error(describe(j) + ": refused a non-finite limit");
  return false;
}
}  // namespace

void CharacterJoint::setLowTwistLimit(SoftJointLimit l) {
  if (!goodLimit(*this, l)) return;
  lowTwist_ = l;
  limitsChanged();
}
void CharacterJoint::setHighTwistLimit(SoftJointLimit l) {
  if (!goodLimit(*this, l)) return;
  highTwist_ = l;
  limitsChanged();
}
void CharacterJoint::setSwing1Limit(SoftJointLimit l) {
  if (!goodLimit(*this, l)) return;
  swing1_ = l;
  limitsChanged();
}
void CharacterJoint::setSwing2Limit(SoftJointLimit l) {
  if (!goodLimit(*this, l)) return;
  swing2_ = l;
  limitsChanged();
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  limitsChanged();
}
void HingeJoint::setLimits(JointLimits l) {
  if (!Mathf::IsFinite(l.min) || !Mathf::IsFinite(l.max) || !Mathf::IsFinite(l.bounciness)) {
    Log::error(describe(*this) + ": refused non-finite limits");
    return;
  }
  limits_ = l;
  limitsChanged();
}
void HingeJoint::setUseMotor(bool on) {
  useMotor_ = on;
  limitsChanged();
}
void HingeJoint::setMotor(JointMotor m) {
  if (!Mathf::IsFinite(m.targetVelocity) || !Mathf::IsFinite(m.force)) {
    Log::error(describe(*this) + ": refused a non-finite motor");
    return;
  }
  motor_ = m;
  limitsChanged();
}
float HingeJoint::angle() const {
  if (!state_ || !state_->c) return 0;
  // The cast is unchecked: it relies on a HingeJoint's state holding nothing but a hinge
  // constraint. Bullet answers in radians, and game code gets degrees.
  return static_cast<btHingeConstraint*>(state_->c.get())->getHingeAngle() * Mathf::Rad2Deg;
}
float HingeJoint::velocity() const {
  if (!state_ || !state_->c) return 0;
  auto* h = static_cast<btHingeConstraint*>(state_->c.get());
  const btRigidBody& own = h->getRigidBodyA();
  // The hinge turns about the z axis of its frame, which is column 2; body A's rotation brings
  // that axis into world space.
  btVector3 axisWorld = own.getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
  // Only the spin of this body relative to the connected one, along the axis, counts. If both turn
  // alike, the result is 0.
  return (own.getAngularVelocity() - h->getRigidBodyB().getAngularVelocity()).dot(axisWorld) * Mathf::Rad2Deg;
}

}  // namespace eng
