// The 2D components: settings and calls passed on to the Box2D world.
#include <string>

#include "engine/physics/internal_box2d.h"

namespace eng {

using physics::b2;
using physics::ev;

namespace {
// The Box2D body, or null when there is no state yet or its body has not been built. Getters and
// setters branch on this: the live body when there is one, the component's own fields or transform
// otherwise.
b2Body* built(const Rigidbody2D& rb) { return rb.state_ ? rb.state_->body : nullptr; }
}  // namespace

// ---- body ----------------------------------------------------------------------------------------

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : WorldMember(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      comSet_(o.comSet_),
      com_(o.com_) {}

// Leaves the world in the destructor body, while this object's members still exist.
Rigidbody2D::~Rigidbody2D() { releaseFromWorld(); }

// Returns true when v must be dropped, so callers test it first and return before changing
// anything. One NaN or infinite component is enough.
bool Rigidbody2D::refuse(const char* what, Vector2 v) const {
  if (Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y)) return false;
  Log::error(describe(*this) + ": refused a non-finite " + what);
  return true;
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  if (type_ == t) return;
  // Only a body already in the world is held to this; outside it the type is stored whatever the
  // mass. Returning before type_ changes keeps the field in step with the Box2D body.
  if (t == RigidbodyType2D::Dynamic && state_ && state_->inWorld && !(mass_ > 0 && Mathf::IsFinite(mass_))) {
    Log::error(describe(*this) + ": a dynamic body needs a mass above 0; it stays " +
               (type_ == RigidbodyType2D::Kinematic ? "kinematic" : "static"));
    return;
  }
  type_ = t;
  if (b2Body* b = built(*this)) {
    // Box2D recomputes mass data from the fixtures when the type changes; the state is marked
    // dirty, as it is after setMass.
    b->SetType(b2(t));
    state_->dirty = true;
  }
}

void Rigidbody2D::setMass(float m) {
  if (!state_ || !state_->inWorld) {
    mass_ = m;  // checked when the body enters the world
    return;
  }
  // Written as a negated test so that NaN is refused too; m <= 0 would let it through.
  if (!(m > 0 && Mathf::IsFinite(m))) {
    Log::error(describe(*this) + ": refused mass " + std::to_string(m) + " (it must be above 0)");
    return;
  }
  mass_ = m;
  // The mass is not handed to Box2D here, only flagged, unlike gravity scale and damping, which
  // reach a built body at once.
  state_->dirty = true;
}
void Rigidbody2D::setGravityScale(float s) {
  if (!Mathf::IsFinite(s)) {
    Log::error(describe(*this) + ": refused a non-finite gravity scale");
    return;
  }
  // The field is kept even without a body, so the setting is not lost before one is built.
  gravityScale_ = s;
  if (b2Body* b = built(*this)) b->SetGravityScale(s);
}
void Rigidbody2D::setDrag(float d) {
  // Zero is allowed and means no damping; a negative value would make Box2D speed the body up.
  if (!Mathf::IsFinite(d) || d < 0) {
    Log::error(describe(*this) + ": refused drag " + std::to_string(d));
    return;
  }
  drag_ = d;
  if (b2Body* b = built(*this)) b->SetLinearDamping(d);
}
void Rigidbody2D::setAngularDrag(float d) {
  if (!Mathf::IsFinite(d) || d < 0) {
    Log::error(describe(*this) + ": refused angular drag " + std::to_string(d));
    return;
  }
  angularDrag_ = d;
  if (b2Body* b = built(*this)) b->SetAngularDamping(d);
}
void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (b2Body* b = built(*this)) b->SetFixedRotation(on);
}
Vector2 Rigidbody2D::centerOfMass() const {
  // A centre set by hand wins over the one Box2D derives from the fixtures; with neither, the
  // result is zero.
  if (comSet_) return com_;
  if (b2Body* b = built(*this)) return ev(b->GetLocalCenter());
  return {};
}
void Rigidbody2D::setCenterOfMass(Vector2 local) {
  if (refuse("centre of mass", local)) return;
  com_ = local;
  comSet_ = true;
  if (state_) state_->dirty = true;
}
Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (b2Body* b = built(*this)) return ev(b->GetWorldCenter());
  return Vector2(transform().position());
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* b = built(*this)) return ev(b->GetLinearVelocity());
  return velocity_;
}
void Rigidbody2D::setVelocity(Vector2 v) {
  if (refuse("velocity", v)) return;
  // With a body the value goes to Box2D alone and velocity_ stays as it was; without one the field
  // holds it, and velocity() reads it back from there.
  if (b2Body* b = built(*this)) b->SetLinearVelocity(b2(v));
  else velocity_ = v;
}
float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians, this interface in degrees, so both directions convert: 180 degrees per
  // second is stored as pi.
  if (b2Body* b = built(*this)) return b->GetAngularVelocity() * Mathf::Rad2Deg;
  return angularVelocity_;
}
void Rigidbody2D::setAngularVelocity(float w) {
  if (!Mathf::IsFinite(w)) {
    Log::error(describe(*this) + ": refused a non-finite angular velocity");
    return;
  }
  if (b2Body* b = built(*this)) b->SetAngularVelocity(w * Mathf::Deg2Rad);
  else angularVelocity_ = w;
}
Vector2 Rigidbody2D::position() const {
  if (b2Body* b = built(*this)) return ev(b->GetPosition());
  return Vector2(transform().position());
}
float Rigidbody2D::rotation() const {
  // Box2D does not wrap its angle, so a body turned twice around reads 720 rather than 0.
  if (b2Body* b = built(*this)) return b->GetAngle() * Mathf::Rad2Deg;
  return transform().eulerAngles().z;
}
void Rigidbody2D::MovePosition(Vector2 p) {
  if (refuse("position", p)) return;
  // Without world state the transform moves at once and keeps its z. With state only a target is
  // recorded, and a second call before it is used replaces the first.
  if (!state_) {
    transform().setPosition({p.x, p.y, transform().position().z});
    return;
  }
  state_->movePos = true;
  state_->movePosition = p;
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (!Mathf::IsFinite(degrees)) {
    Log::error(describe(*this) + ": refused a non-finite rotation");
    return;
  }
  if (!state_) {
    // Sets the whole rotation, so any tilt about x or y is reset to zero.
    transform().setRotation(Quaternion::Euler(0, 0, degrees));
    return;
  }
  state_->moveRot = true;
  state_->moveRotation = degrees;
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  // The finite check runs first, so a bad force is logged even where it would be ignored. Forces
  // without world state, or on a body that is not dynamic, are dropped rather than saved; the
  // others add up in the state.
  if (refuse("force", f) || !state_ || type_ != RigidbodyType2D::Dynamic) return;
  (mode == ForceMode2D::Force ? state_->force : state_->impulse) += f;
}
void Rigidbody2D::AddRelativeForce(Vector2 f, ForceMode2D mode) {
  if (refuse("force", f)) return;
  // Uses the rotation at the time of the call, so turning the body afterwards does not redirect a
  // force already added.
  AddForce(physics::rotate(f, rotation() * Mathf::Deg2Rad), mode);
}
void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!Mathf::IsFinite(t)) {
    Log::error(describe(*this) + ": refused a non-finite torque");
    return;
  }
  // Same rule as AddForce: only a dynamic body with world state collects torque.
  if (!state_ || type_ != RigidbodyType2D::Dynamic) return;
  (mode == ForceMode2D::Force ? state_->torque : state_->angularImpulse) += t;
}

// ---- colliders --------------------------------------------------------------------------------------

Collider2D::Collider2D(const Collider2D& o)
    : WorldMember(o), isTrigger(o.isTrigger), offset(o.offset), friction(o.friction), bounciness(o.bounciness) {}

Collider2D::~Collider2D() { releaseFromWorld(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The body the world attached this collider to takes precedence; the search through the parents
  // answers only when there is none, and an unattached collider gets null.
  if (state_ && state_->body) return state_->body->rb;
  return attached() ? GetComponentInParent<Rigidbody2D>() : nullptr;
}

// ---- hinge --------------------------------------------------------------------------------------------

HingeJoint2D::HingeJoint2D(const HingeJoint2D& o)
    : WorldMember(o),
      useMotor_(o.useMotor_),
      motor_(o.motor_),
      useLimits_(o.useLimits_),
      limits_(o.limits_) {}

HingeJoint2D::~HingeJoint2D() { releaseFromWorld(); }

void HingeJoint2D::changed() {
  // Without state or world the setters below just store their value.
  if (state_ && world_) world_->world2D().applyJointSettings(*state_);
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* b) {
  connected_ = b;
  reportedMissing_ = false;
  if (state_ && world_) {
    // A Box2D joint keeps the two bodies it was created with, so a new partner means taking the
    // joint down instead of updating it through changed().
    world_->world2D().unbuildJoint(*state_);
    state_->configured = false;
  }
}
void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  changed();
}
void HingeJoint2D::setMotor(JointMotor2D m) {
  // Checked before storing, so a refused motor leaves the previous one in force.
  if (!Mathf::IsFinite(m.motorSpeed) || !Mathf::IsFinite(m.maxMotorTorque)) {
    Log::error(describe(*this) + ": refused a non-finite motor");
    return;
  }
  motor_ = m;
  changed();
}
void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  changed();
}
void HingeJoint2D::setLimits(JointAngleLimits2D l) {
  if (!Mathf::IsFinite(l.min) || !Mathf::IsFinite(l.max)) {
    Log::error(describe(*this) + ": refused non-finite limits");
    return;
  }
  limits_ = l;
  changed();
}
float HingeJoint2D::jointAngle() const {
  // Zero when no joint is built, which looks the same as a joint at rest at its reference angle.
  // Box2D's radians become degrees.
  return state_ && state_->joint ? state_->joint->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
  return state_ && state_->joint ? state_->joint->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace eng
