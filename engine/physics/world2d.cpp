// The 2D world on Box2D, in the x-y plane: bodies, fixtures, hinges and contact events.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/internal_box2d.h"

namespace eng::physics {

namespace {

// Floor for half extents and radii in attach(), so a collider of zero size or zero scale still
// gives Box2D a shape it can build.
constexpr float Tiny = 1e-4f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

// Rotation about z in radians; a tilt about x or y has no place in the plane and is ignored.
float angleOf(const Transform& t) { return t.eulerAngles().z * Mathf::Deg2Rad; }

Collider2DState* stateOf(b2Fixture* f) { return reinterpret_cast<Collider2DState*>(f->GetUserData().pointer); }

}  // namespace

World2D::World2D(PhysicsWorld& o) : owner(o), world(b2(o.gravity2D())) {}

World2D::~World2D() {
  for (Joint2DState* js : joints) {
    disown(js->j);
    delete js;
  }
  // These states are deleted without touching their fixtures, which still live in the b2World
  // until it is destroyed as a member afterwards.
  for (Collider2DState* cs : colliders) {
    disown(cs->c);
    delete cs;
  }
  for (Body2DState* bs : bodies) {
    disown(bs->rb);
    delete bs;
  }
  // The b2World frees its bodies, fixtures and joints itself.
}

// ---- membership ----------------------------------------------------------------------------------

void World2D::takeOut(Collider2DState& cs) {
  // Pair records hold raw pointers to this state, so they are dropped before it is taken apart.
  dropPairsOf(&cs);
  detach(cs);
}

// Builds the Box2D body at once, but leaves its mass to the next sync(), when the colliders have
// been attached. Colliders already in the world may belong to this body now, hence reattachAll.
void World2D::add(Rigidbody2D& rb) {
  stateFor(rb, &Body2DState::rb, bodies, nextId);
  // Written as a negated "good" test so that NaN fails too: 0, -2, NaN and infinity each turn a
  // dynamic body kinematic.
  if (rb.bodyType() == RigidbodyType2D::Dynamic && !(rb.mass() > 0 && std::isfinite(rb.mass()))) {
    Log::error(describe(rb) + ": a dynamic body needs a mass above 0 (got " + std::to_string(rb.mass()) +
               "); it is made kinematic");
    rb.type_ = RigidbodyType2D::Kinematic;
  }
  Body2DState& bs = *rb.state_;
  bs.inWorld = true;
  buildBody(bs);
  reattachAll = true;
  resort = true;
}

void World2D::remove(Rigidbody2D& rb) {
  Body2DState* bs = rb.state_;
  if (!bs || !bs->inWorld) return;
  bs->inWorld = false;
  // detach() would erase from the very list this loop walks, so the fixtures are destroyed here
  // and the list is cleared afterwards. Colliders still in the world are flagged and find a new
  // host, or a static body of their own, in the next sync().
  for (Collider2DState* cs : bs->colliders) {
    destroyFixture(*cs);
    cs->body = nullptr;
    cs->needsAttach = cs->inWorld;
  }
  bs->colliders.clear();
  unbuild(*bs);
  // buildBody() starts a dynamic body with these stored values; clearing them makes a body that is
  // added again start at rest.
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  reattachAll = true;
}

// ---- bodies ---------------------------------------------------------------------------------------

void World2D::buildBody(Body2DState& bs) {
  Rigidbody2D& rb = *bs.rb;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = b2(rb.bodyType());
  Vector3 p = t.position();
  def.position.Set(p.x, p.y);
  def.angle = angleOf(t);
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.freezeRotation();
  def.allowSleep = owner.sleepingAllowed();
  if (rb.bodyType() == RigidbodyType2D::Dynamic) {
    def.linearVelocity = b2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(&bs);
  bs.body = world.CreateBody(&def);
  // sync() compares this stamp with the transform's: a difference means something other than the
  // step moved the object.
  bs.stamp = t.hierarchyStamp();
  bs.depth = depthOf(t);
  bs.dirty = true;
}

void World2D::unbuild(Body2DState& bs) {
  while (!bs.joints.empty()) unbuildJoint(*bs.joints.back());
  // Joints are taken down first because DestroyBody frees attached joints itself, which would
  // leave dangling pointers in their states. It frees fixtures too, so a caller that keeps its
  // colliders must clear their fixture pointers beforehand, as remove() does.
  if (bs.body) world.DestroyBody(bs.body);
  bs.body = nullptr;
}

// Fixtures have density 1, so Box2D's own mass is the area; this rescales it to the body's mass
// and keeps the shape's spread. Non-dynamic bodies just lose the dirty flag.
void World2D::rebuildMass(Body2DState& bs) {
  bs.dirty = false;
  if (!bs.body || bs.body->GetType() != b2_dynamicBody) return;
  Rigidbody2D& rb = *bs.rb;
  bs.body->ResetMassData();
  b2MassData md;
  bs.body->GetMassData(&md);
  float m = rb.mass();
  float centreI = md.mass > 0 ? (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass) : 0.1f * m;
  b2Vec2 c = md.center;
  if (rb.comSet_) {
    Vector3 s = rb.transform().lossyScale();
    c.Set(rb.com_.x * s.x, rb.com_.y * s.y);
  }
  // SetMassData expects inertia about the origin again, so the offset term returns with the new
  // mass and centre: 2.5 + 6 * 1 = 8.5 in the case above.
  b2MassData want{m, c, centreI + m * b2Dot(c, c)};
  bs.body->SetMassData(&want);
}

// ---- colliders ------------------------------------------------------------------------------------

void World2D::destroyFixture(Collider2DState& cs) {
  if (!cs.fixture) return;
  b2Body* host = cs.fixture->GetBody();
  host->DestroyFixture(cs.fixture);
  cs.fixture = nullptr;
  if (cs.body) cs.body->dirty = true;
}

// The fixture goes while its host and cs.body are still known: destroying the own body first would
// free the fixture behind our back, and clearing cs.body first would leave the old body's mass
// stale.
void World2D::detach(Collider2DState& cs) {
  destroyFixture(cs);
  if (cs.body) std::erase(cs.body->colliders, &cs);
  cs.body = nullptr;
  if (cs.ownBody) world.DestroyBody(cs.ownBody);
  cs.ownBody = nullptr;
}

// Builds the fixture from scratch, so it serves both a first attach and any later change. A
// collider with a body becomes a fixture of that body; one without gets a static body of its own.
void World2D::attach(Collider2DState& cs) {
  detach(cs);
  Collider2D& c = *cs.c;
  Transform& t = c.transform();
  Vector3 scale = t.lossyScale();
  Vector2 s{std::fabs(scale.x), std::fabs(scale.y)};
  Body2DState* body = findBody(c);
  b2Body* host = nullptr;
  // Where the shape sits in its host body's frame.
  Vector2 offset{c.offset.x * s.x, c.offset.y * s.y};
  float angle = 0;
  if (body) {
    Transform& bt = body->rb->transform();
    Vector3 wp = t.position(), bp = bt.position();
    float ba = angleOf(bt);
    angle = angleOf(t) - ba;
    // Turns the world offset into the body's frame. With the body at (1, 1) turned 90 degrees and
    // the collider at (3, 1), the offset (2, 0) becomes (0, -2).
    Vector2 rel = rotate(Vector2{wp.x - bp.x, wp.y - bp.y}, -ba);
    offset = rel + rotate(offset, angle);
    host = body->body;
    body->colliders.push_back(&cs);
    body->dirty = true;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = angleOf(t);
    cs.ownBody = host = world.CreateBody(&def);
  }
  cs.body = body;

  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fd;
  Collider2D::ShapeParams p = c.shapeParams();
  if (c.shapeType() == Collider2D::Shape::Box) {
    box.SetAsBox(std::max(Tiny, std::fabs(p.size.x) * s.x * 0.5f), std::max(Tiny, std::fabs(p.size.y) * s.y * 0.5f),
                 b2(offset), angle);
    fd.shape = &box;
  } else {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (2, 3)
    // gives 1.5.
    circle.m_radius = std::max(Tiny, std::fabs(p.radius) * std::max(s.x, s.y));
    circle.m_p = b2(offset);
    fd.shape = &circle;
  }
  // Density 1 makes Box2D's mass equal the area, which rebuildMass() relies on.
  fd.density = 1;
  fd.friction = std::max(0.0f, c.friction);
  fd.restitution = std::max(0.0f, c.bounciness);
  fd.isSensor = c.isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&cs);
  cs.fixture = host->CreateFixture(&fd);
  cs.builtShape = c.shapeType();
  cs.builtParams = p;
  cs.builtOffset = c.offset;
  cs.builtScale = scale;
  cs.builtTrigger = c.isTrigger;
  // The raw values are kept, not the clamped ones: with a friction of -1 a stored 0 would differ
  // in each sync() and rebuild the fixture every step.
  cs.builtFriction = c.friction;
  cs.builtBounciness = c.bounciness;
  cs.stamp = t.hierarchyStamp();
  cs.needsAttach = false;
}

// ---- joints -----------------------------------------------------------------------------------------

void World2D::unbuildJoint(Joint2DState& js) {
  if (js.joint) world.DestroyJoint(js.joint);
  js.joint = nullptr;
  unlink(js);
}

void World2D::buildJoint(Joint2DState& js) {
  HingeJoint2D& j = *js.j;
  Body2DState *A, *B;
  if (!jointBodies(js, A, B)) return;
  Vector3 sa = A->rb->transform().lossyScale();
  b2Vec2 anchor(j.anchor.x * sa.x, j.anchor.y * sa.y);
  // Worked out from the pose at the first build. While configured stays set, a rebuild reuses the
  // values, so bodies that have since swung apart do not take their present pose as the new rest.
  if (!js.configured) {
    if (j.autoConfigureConnectedAnchor) {
      js.connAnchor = ev(B->body->GetLocalPoint(A->body->GetWorldPoint(anchor)));
    } else {
      Vector3 sb = B->rb->transform().lossyScale();
      js.connAnchor = {j.connectedAnchor.x * sb.x, j.connectedAnchor.y * sb.y};
    }
    // The joint angle is own minus connected minus this reference, so it starts at 0. Built at 30
    // and 10 degrees the reference is 20; when this body reaches 50, the joint reads 20.
    js.referenceAngle = A->body->GetAngle() - B->body->GetAngle();
    js.configured = true;
  }
  // Box2D measures body B against body A: B is this object's body, so speeds are its own.
  b2RevoluteJointDef def;
  def.bodyA = B->body;
  def.bodyB = A->body;
  def.localAnchorA = b2(js.connAnchor);
  def.localAnchorB = anchor;
  def.referenceAngle = js.referenceAngle;
  def.collideConnected = j.enableCollision;
  js.joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
  link(js, A, B);
  applyJointSettings(js);
}

void World2D::applyJointSettings(Joint2DState& js) {
  if (!js.joint) return;
  HingeJoint2D& j = *js.j;
  JointMotor2D m = j.motor();
  js.joint->EnableMotor(j.useMotor());
  js.joint->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
  js.joint->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
  JointAngleLimits2D l = j.limits();
  js.joint->EnableLimit(j.useLimits());
  // Box2D requires lower <= upper. Reversed limits such as 30 and 10 collapse to 30 and 30, which
  // holds the joint at the minimum.
  js.joint->SetLimits(l.min * Mathf::Deg2Rad, std::max(l.min, l.max) * Mathf::Deg2Rad);
  // A sleeping body would not respond to a changed motor or limit until something else woke it.
  js.joint->GetBodyA()->SetAwake(true);
  js.joint->GetBodyB()->SetAwake(true);
}

// ---- the step -------------------------------------------------------------------------------------------

void World2D::sync() {
  reattachMoved();
  for (Collider2DState* cs : colliders) {
    if (!cs->inWorld || followUiLayer(*cs)) continue;
    Collider2D& c = *cs->c;
    if (!cs->needsAttach && (c.shapeType() != cs->builtShape || c.shapeParams() != cs->builtParams ||
                             c.offset != cs->builtOffset || c.isTrigger != cs->builtTrigger ||
                             c.friction != cs->builtFriction || c.bounciness != cs->builtBounciness))
      cs->needsAttach = true;
    uint64_t stamp = c.transform().hierarchyStamp();
    // A new scale needs a new fixture. An unattached collider just moves its static body, and one
    // on the body's own object needs nothing, as the body loop below moves it.
    if (!cs->needsAttach && stamp != cs->stamp) {
      cs->stamp = stamp;
      if (c.transform().lossyScale() != cs->builtScale) {
        cs->needsAttach = true;
      } else if (cs->ownBody) {
        Vector3 p = c.transform().position();
        cs->ownBody->SetTransform(b2Vec2(p.x, p.y), angleOf(c.transform()));
      } else if (cs->body && &c.gameObject() != &cs->body->rb->gameObject()) {
        cs->needsAttach = true;  // moved within its body
      }
    }
    if (cs->needsAttach) attach(*cs);
  }
  for (Body2DState* bs : bodies) {
    if (!bs->inWorld || !bs->body) continue;
    if (bs->dirty) rebuildMass(*bs);
    Transform& t = bs->rb->transform();
    // Moved from outside the step: the body jumps there and keeps its velocity.
    if (t.hierarchyStamp() != bs->stamp) {
      Vector3 p = t.position();
      bs->body->SetTransform(b2Vec2(p.x, p.y), angleOf(t));
      bs->body->SetAwake(true);
      bs->stamp = t.hierarchyStamp();
      int d = depthOf(t);
      if (d != bs->depth) {
        bs->depth = d;
        resort = true;
      }
    }
  }
  buildPendingJoints();
  sortParentsFirst();
}

void World2D::applyAccumulated(Body2DState& bs, float dt) {
  b2Body& b = *bs.body;
  bool kinematic = b.GetType() == b2_kinematicBody;
  bs.restoreVelocity = false;
  if (bs.movePos || bs.moveRot) {
    b2Vec2 target = bs.movePos ? b2(bs.movePosition) : b.GetPosition();
    float angle = bs.moveRot ? bs.moveRotation * Mathf::Deg2Rad : b.GetAngle();
    // From x = 1 to x = 2 in a step of 0.02 the body gets a speed of 50. Its real velocity is set
    // aside and step() puts it back afterwards.
    if (kinematic && dt > 0) {
      // A kinematic body travels there during the step, pushing what is in the way.
      bs.keptVelocity = b.GetLinearVelocity();
      bs.keptAngular = b.GetAngularVelocity();
      bs.restoreVelocity = true;
      b.SetLinearVelocity((1.0f / dt) * (target - b.GetPosition()));
      b.SetAngularVelocity((angle - b.GetAngle()) / dt);
    } else {
      b.SetTransform(target, angle);
    }
    b.SetAwake(true);
    bs.movePos = bs.moveRot = false;
  }
  if (b.GetType() != b2_dynamicBody) return;
  // The zero tests matter because these calls wake the body; applying an empty push would keep it
  // from ever sleeping.
  if (bs.force != Vector2{}) b.ApplyForceToCenter(b2(bs.force), true);
  if (bs.impulse != Vector2{}) b.ApplyLinearImpulseToCenter(b2(bs.impulse), true);
  if (bs.torque != 0) b.ApplyTorque(bs.torque, true);
  if (bs.angularImpulse != 0) b.ApplyAngularImpulse(bs.angularImpulse, true);
  bs.force = bs.impulse = {};
  bs.torque = bs.angularImpulse = 0;
}

void World2D::step(float dt) {
  sync();
  for (Body2DState* bs : bodies)
    if (bs->inWorld && bs->body) applyAccumulated(*bs, dt);
  world.Step(dt, VelocityIterations, PositionIterations);
  // Done before gatherPairs(), so pair records show a kinematic body's own velocity, not the one
  // borrowed for the move.
  for (Body2DState* bs : bodies)
    if (bs->restoreVelocity && bs->body) {
      bs->body->SetLinearVelocity(bs->keptVelocity);
      bs->body->SetAngularVelocity(bs->keptAngular);
      bs->restoreVelocity = false;
    }
  writeBack();
  gatherPairs();
  deriveEvents();
  dispatch();
}

// Relies on bodies being sorted parents first, so that a child's world pose is written after its
// parent's. The object keeps its z, and sleeping bodies are left alone.
void World2D::writeBack() {
  for (Body2DState* bs : bodies) {
    if (!bs->inWorld || !bs->body || !bs->body->IsAwake() || bs->body->GetType() == b2_staticBody) continue;
    Transform& t = bs->rb->transform();
    b2Vec2 p = bs->body->GetPosition();
    t.setWorldPoseSilently(Vector3(p.x, p.y, t.position().z), Quaternion::Euler(0, 0, bs->body->GetAngle() * Mathf::Rad2Deg));
    // Taken after the write, or the next sync() would mistake the step's own result for an outside
    // move.
    bs->stamp = t.hierarchyStamp();
  }
}

// ---- events ---------------------------------------------------------------------------------------------

void World2D::gatherPairs() {
  current.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // Box2D also lists contacts whose bounds merely overlap; those are not touching.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider2DState* c0 = stateOf(c->GetFixtureA());
    Collider2DState* c1 = stateOf(c->GetFixtureB());
    if (!c0 || !c1 || !c0->inWorld || !c1->inWorld) continue;
    // The lower id goes first, so a pair has the same key in each step whichever way round Box2D
    // lists it.
    bool swap = c0->id > c1->id;
    Pair2DRecord& rec = current.emplace_back();
    rec.a = swap ? c1 : c0;
    rec.b = swap ? c0 : c1;
    rec.trigger = c0->builtTrigger || c1->builtTrigger;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = std::min(c->GetManifold()->pointCount, Collision2D::MaxContacts);
    // Box2D's normal points from fixture A to B; ours from b towards a.
    Vector2 normal = ev(wm.normal);
    for (int i = 0; i < n; ++i) rec.points[i] = {ev(wm.points[i]), swap ? normal : -normal, wm.separations[i]};
    rec.count = rec.trigger ? 0 : n;
    auto velocityOf = [](const Collider2DState* s) {
      // A collider without a body sits on a static one and counts as standing still.
      return s->body && s->body->body ? ev(s->body->body->GetLinearVelocity()) : Vector2{};
    };
    rec.velA = velocityOf(rec.a);
    rec.velB = velocityOf(rec.b);
  }
}

}  // namespace eng::physics
