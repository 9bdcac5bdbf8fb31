/*
 * Drives two keyboard ragdolls with hinge motors, torque and force, and makes the ball react to
 * zones and bumpers. Ground sensors write contact flags into the ragdoll above them, and the
 * ragdoll reads those flags to decide whether it may right itself or jump. Limits on how often
 * something happens are booleans that a routine sets back after a wait. Those routines are started
 * by their registered names, so each name must match its string in registerMethods. Parts are
 * found by object name as well, and a part that is not found is skipped.
 */
#include "game/soccer/match/prototypes2d.h"

#include <cmath>

#include "engine/media/renderers.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

namespace {

// fmod keeps the sign of its input, so negative results need one more turn: 750 becomes 30, and
// -30 stays -30 and then becomes 330.
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}
// A ragdoll's lean, 0 to 360: its body's rotation, or the object's own without a body.
float bodyAngle(const eng::Behaviour& self) {
  // A body's rotation can run past a full turn, and rightingTorque expects 0 to 360, hence the
  // wrap.
  auto* b = self.GetComponent<eng::Rigidbody2D>();
  return wrap360(b ? b->rotation() : self.transform().eulerAngles().z);
}
// Self-righting about the screen axis: lean a (0..360) gives a torque back towards upright.
float rightingTorque(float a, float forwardFactor, float backFactor) {
  // The torque grows with the distance from upright. With factors -50 and 50, a lean of 30 gives
  // -150 and a lean of 330 gives 150. Callers pass factors of opposite sign so that both sides
  // push back.
  if (a > 0 && a < 100) return a / 10 * forwardFactor;
  if (a > 260 && a < 360) return (360 - a) / 10 * backFactor;
  // From 100 to 260 there is no torque, so a ragdoll tipped that far gets no help in standing up.
  return 0;
}
// Limits the spin in both directions and keeps its sign, so repeated righting torque cannot build
// up an ever faster rotation.
void clampSpin(eng::Rigidbody2D& b, float limit) {
  float w = b.angularVelocity();
  if (w > limit) b.setAngularVelocity(limit);
  else if (w < -limit) b.setAngularVelocity(-limit);
}
effectController* soundsByName() { return findOn<effectController>("effectSource"); }

}  // namespace

// ---- the kicker ----

void PlayerController::registerMethods(eng::MethodTable& m) {
  m.method("KickHold", &PlayerController::KickHold)
      .method("KickRelease", &PlayerController::KickRelease)
      .method("freezePlayer", &PlayerController::freezePlayer)
      .method("unfreezePlayer", &PlayerController::unfreezePlayer)
      .method("resetPlayerPhysicsValues", &PlayerController::resetPlayerPhysicsValues)
      .routine("startfixer", &PlayerController::startfixer)
      .routine("PlayerControllerCD", &PlayerController::PlayerControllerCD);
}

float PlayerController::angle() const { return bodyAngle(*this); }

// Gives null when the child is missing or has no body, so callers test the result before using it.
eng::Rigidbody2D* PlayerController::limb(const char* n) const {
  eng::Transform* t = transform().Find(n);
  return t ? t->gameObject().GetComponent<eng::Rigidbody2D>() : nullptr;
}

void PlayerController::OnEnable() {
  if (auto* b = GetComponent<eng::Rigidbody2D>()) b->setCenterOfMass({0.3f, -1});
}

void PlayerController::Start() {
  // The torque limits must be in place before startfixer, because setMotors copies these structs
  // into the joints. The leg gets 400 and the arms 70.
  motor2d.maxMotorTorque = 400;
  motor2del1.maxMotorTorque = 70;
  motor2del2.maxMotorTorque = 70;
  StartCoroutine("startfixer");
}

eng::Routine PlayerController::startfixer() {
  // A short hold and release gives the hinges their motors before any key is pressed and leaves
  // them driving towards the released pose.
  KickHold();
  co_await eng::Wait(0.05);
  KickRelease();
}

void PlayerController::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Space)) KickHold();
  if (eng::Input::GetKeyUp(eng::KeyCode::Space)) KickRelease();
}

void PlayerController::FixedUpdate() {
  auto* b = GetComponent<eng::Rigidbody2D>();
  if (!b) return;
  // Torque needs a foot on the ground, so the kicker does not right itself in the air. The spin
  // limit below applies in both cases.
  if (leftOnGround || rightOnGround) b->AddTorque(rightingTorque(angle(), balance_factor, -balance_factor));
  clampSpin(*b, 7);
}

// Red kickers swing the other way round; the release reverses every sign.
void PlayerController::setMotors(float sign) {
  bool red = name() == "RedPlayer1" || name() == "RedPlayer2";
  float side = red ? -1.0f : 1.0f;
  // With guc_factor at -1100, a blue hold turns the leg at -1100 and the arms at 1540. A red hold
  // gives 1100 and -1540, and the release negates each value.
  motor2d.motorSpeed = sign * side * guc_factor;
  motor2del1.motorSpeed = motor2del2.motorSpeed = sign * side * guc_factor * -1.4f;
  hingeJoints = GetComponents<eng::HingeJoint2D>();
  // Only the two kickers numbered 1 swing their arms. An arm hinge is recognised by the name of
  // the body it connects to, and other hinges keep their motors as they are.
  if (name() == "RedPlayer1" || name() == "BluePlayer1")
    for (eng::HingeJoint2D* j : hingeJoints) {
      eng::Rigidbody2D* other = j->connectedBody();
      if (!other) continue;
      if (other->gameObject().name == "LeftArm") j->setMotor(motor2del1);
      else if (other->gameObject().name == "RightArm") j->setMotor(motor2del2);
      else continue;
      j->setUseMotor(true);
    }
  // The leg's hinge sits on its own object, and this step runs for every kicker, whatever its
  // name.
  if (tekmebacak)
    if (auto* j = tekmebacak->GetComponent<eng::HingeJoint2D>()) {
      j->setMotor(motor2d);
      j->setUseMotor(true);
    }
}

void PlayerController::KickHold() {
  auto* b = GetComponent<eng::Rigidbody2D>();
  // The ground flags stay set while a foot touches, so jumpOnCD is what stops a second press
  // within 0.1 seconds from pushing again. The limbs swing even when the jump is refused.
  if (!jumpOnCD && (leftOnGround || rightOnGround) && b) {
    eng::Vector3 up = transform().up();
    // The sideways part follows the lean, while the absolute value keeps the push upward even when
    // the kicker is upside down: an up of (0, -1) still gives (0, 1) times ziplama_factor.
    b->AddForce(eng::Vector2{up.x * 1.1f, std::fabs(up.y)} * ziplama_factor);
    jumpOnCD = true;
    if (auto* fx = soundsByName()) fx->PlayJump();
    StartCoroutine("PlayerControllerCD");
  }
  setMotors(1);
}

void PlayerController::KickRelease() { setMotors(-1); }

eng::Routine PlayerController::PlayerControllerCD() {
  co_await eng::Wait(0.1);
  jumpOnCD = false;
}

// Freeze and unfreeze both stop the limbs and the body, then switch the body type.
void PlayerController::setFrozen(bool frozen) {
  for (const char* n : {"LeftLeg", "LeftArm", "RightArm", "Head"})
    if (auto* l = limb(n)) {
      l->setVelocity({0, 0});
      l->setAngularVelocity(0);
    }
  auto type = frozen ? eng::RigidbodyType2D::Kinematic : eng::RigidbodyType2D::Dynamic;
  for (const char* n : {"LeftLeg", "RightLeg", "LeftArm", "RightArm", "Head"})
    if (auto* l = limb(n)) l->setBodyType(type);
  if (auto* b = GetComponent<eng::Rigidbody2D>()) {
    // A kinematic body ignores forces but still moves at the velocity it has, so the speeds are
    // cleared before the type changes. Otherwise a frozen kicker could drift on.
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
    b->setBodyType(type);
  }
}
void PlayerController::freezePlayer() { setFrozen(true); }
void PlayerController::unfreezePlayer() { setFrozen(false); }

// Straightens and stops the ragdoll but leaves its position and body type alone, so a frozen
// kicker stays frozen.
void PlayerController::resetPlayerPhysicsValues() {
  for (const char* n : {"LeftLeg", "LeftArm", "RightArm", "Head"})
    if (auto* l = limb(n)) {
      l->transform().setLocalEulerAngles({0, 0, 0});
      l->setVelocity({0, 0});
      l->setAngularVelocity(0);
    }
  if (auto* b = GetComponent<eng::Rigidbody2D>()) {
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
  }
  transform().setEulerAngles({0, 0, 0});
}

void GroundCheck::set(const eng::Collider2D& other, bool on) {
  if (!other.gameObject().CompareTag("Ground")) return;
  // Only the direct parent is searched, so the sensor must sit immediately under the kicker.
  eng::GameObject* parent = gameObject().parentObject();
  auto* pc = parent ? parent->GetComponent<PlayerController>() : nullptr;
  if (!pc) return;
  (isLeft ? pc->leftOnGround : pc->rightOnGround) = on;
}
// Stay events repeat during contact. When a foot touches two ground colliders and leaves one, the
// flag drops and the next stay event from the other raises it again.
void GroundCheck::OnTriggerStay2D(eng::Collider2D& other) { set(other, true); }
void GroundCheck::OnTriggerExit2D(eng::Collider2D& other) { set(other, false); }

// ---- the puncher ----

void PlayerScript::registerMethods(eng::MethodTable& m) {
  m.method("PunchArrived", &PlayerScript::PunchArrived)
      .method("PunchIt", &PlayerScript::PunchIt)
      .method("PullIt", &PlayerScript::PullIt)
      .routine("SleepCD", &PlayerScript::SleepCD);
}

float PlayerScript::angle() const { return bodyAngle(*this); }

void PlayerScript::drive(const eng::Ref<eng::GameObject>& part, float speed) {
  if (!part) return;
  if (auto* j = part->GetComponent<eng::HingeJoint2D>()) {
    // Works on a copy, so every joint shares normalMotor's torque limit while each gets its own
    // speed.
    eng::JointMotor2D m = normalMotor;
    m.motorSpeed = speed;
    j->setMotor(m);
    j->setUseMotor(true);
  }
}

void PlayerScript::showMouth(size_t i) {
  // An index past the end leaves the current mouth in place, so the showMouth(1) on key release
  // has no effect with fewer than two materials.
  if (!mouth || i >= mouths.size()) return;
  if (auto* r = mouth->GetComponent<eng::MeshRenderer>()) r->sharedMaterial = mouths[i];
}

void PlayerScript::Start() {
  if (auto* b = GetComponent<eng::Rigidbody2D>()) b->setCenterOfMass({0, -3});
  normalMotor.maxMotorTorque = 100;
  auto child = [this](const char* path) -> eng::GameObject* {
    eng::Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  };
  rightUpperArm = child("RightArm");
  rightDownArm = child("RightArm/Leg1");
  leftUpperArm = child("LeftArm");
  leftDownArm = child("LeftArm/Leg1");
  mouth = child("Head/Mouth");
  // These speeds turn the same way as RightPull and LeftPull at a tenth of the rate, so the arms
  // start out moving towards the pulled pose. The torque limit set above has to come first,
  // because drive copies it.
  drive(rightDownArm, sign * -100.0f);
  drive(rightUpperArm, sign * 100.0f);
  drive(leftDownArm, sign * -100.0f);
  drive(leftUpperArm, sign * 100.0f);
}

// Rights the body only on the ground but limits its spin in the air too. Update skips the whole
// call while sleepOnGraund is set, so neither applies then.
void PlayerScript::HaciYatmaz() {
  eng::Log::debug(onGraound ? "True" : "False");
  auto* b = GetComponent<eng::Rigidbody2D>();
  if (!b) return;
  if (onGraound) b->AddTorque(rightingTorque(angle(), -70, 70));
  clampSpin(*b, 20);
}

void PlayerScript::Update() {
  if (!sleepOnGraund) HaciYatmaz();
  if (eng::Input::GetKeyDown(eng::KeyCode::RightArrow)) {
    if (!mouths.empty()) showMouth(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(mouths.size()))));
    PunchIt();
    if (onGraound)
      if (auto* b = GetComponent<eng::Rigidbody2D>()) {
        eng::Vector3 up = transform().up();
        // As with the kicker, the absolute value keeps the push upward at any lean.
        b->AddForce(eng::Vector2{up.x, std::fabs(up.y)} * 3000);
      }
  }
  if (eng::Input::GetKeyUp(eng::KeyCode::RightArrow)) {
    PullIt();
    showMouth(1);
  }
  // Computed last, so the righting and the jump above use the contact state of the previous frame.
  onGraound = leftOnGraund || rightOnGraound;
}

// Lower and upper arm turn in opposite directions, and the pull reverses both. A sign of -1
// mirrors the move: 900 and -1000 become -900 and 1000.
void PlayerScript::LeftHit() {
  drive(leftDownArm, sign * 900.0f);
  drive(leftUpperArm, sign * -1000.0f);
}
void PlayerScript::RightHit() {
  drive(rightDownArm, sign * 900.0f);
  drive(rightUpperArm, sign * -1000.0f);
}
void PlayerScript::LeftPull() {
  drive(leftDownArm, sign * -1000.0f);
  drive(leftUpperArm, sign * 1000.0f);
}
void PlayerScript::RightPull() {
  drive(rightDownArm, sign * -1000.0f);
  drive(rightUpperArm, sign * 1000.0f);
}
void PlayerScript::PunchIt() {
  LeftHit();
  RightHit();
}
void PlayerScript::PullIt() {
  RightPull();
  LeftPull();
}
// Lets the puncher go limp for a random 1 to 3 seconds by suspending the righting. The arrow key
// still works in that time.
void PlayerScript::PunchArrived() {
  sleepOnGraund = true;
  StartCoroutine("SleepCD");
}
eng::Routine PlayerScript::SleepCD() {
  co_await eng::Wait(eng::Random::Range(1.0f, 3.0f));
  sleepOnGraund = false;
}

void LegGraundCheck::set(const eng::Collision2D& c, bool on) {
  if (!c.gameObject().CompareTag("ground")) return;
  // Searches up through the parents, so the collider may sit several levels below the puncher.
  auto* ps = GetComponentInParent<PlayerScript>();
  if (!ps) return;
  LeftOrLeg ? ps->setLeftOnGraund(on) : ps->setRightOnGraound(on);
}
void LegGraundCheck::OnCollisionEnter2D(const eng::Collision2D& c) { set(c, true); }
void LegGraundCheck::OnCollisionExit2D(const eng::Collision2D& c) { set(c, false); }

// Each new contact overwrites the result and the end of a contact does not clear it, so it
// describes the latest touch only.
void HeadCollider::OnCollisionEnter2D(const eng::Collision2D& c) { lastMatched = c.collider().gameObject().tag == tag; }

// ---- the slowing zones ----

void areaEffector::registerMethods(eng::MethodTable& m) {
  m.routine("rightHit", &areaEffector::rightHit).routine("leftHit", &areaEffector::leftHit);
}

void areaEffector::Start() {
  rightEffect = leftEffect = true;
  rightFirstHit_inNewRound = leftFirstHit_inNewRound = false;
}

void areaEffector::OnTriggerEnter2D(eng::Collider2D& other) {
  // The collider may belong to a child of the ball, so the name is taken from the object that
  // holds the body, if there is one.
  eng::Rigidbody2D* body = other.attachedRigidbody();
  eng::GameObject& entering = body ? body->gameObject() : other.gameObject();
  if (entering.name != "Top") return;
  bool right = name() == "areaEffectorRight";
  if (!right && name() != "areaEffectorLeft") return;
  // The references pick one zone's pair of flags by object name, so the steps below serve both
  // sides.
  bool& effect = right ? rightEffect : leftEffect;
  bool& firstHit = right ? rightFirstHit_inNewRound : leftFirstHit_inNewRound;
  if (!effect) return;
  // The first entry after Start only marks the zone as used and leaves the ball's speed alone.
  // Slowing begins with the second.
  if (!firstHit) {
    firstHit = true;
    return;
  }
  StartCoroutine(right ? "rightHit" : "leftHit");
  // Dividing the vector keeps the direction: a speed of 18 drops to 5.
  if (auto* top = findOn<eng::Rigidbody2D>("Top")) top->setVelocity(top->velocity() / 3.6f);
}

eng::Routine areaEffector::rightHit() { return closeFor(rightEffect, 1); }
eng::Routine areaEffector::leftHit() { return closeFor(leftEffect, 1); }

// ---- bumpers ----

void shooterShoot::registerMethods(eng::MethodTable& m) { m.routine("shoot", &shooterShoot::shoot); }

void shooterShoot::showColor(const eng::Color& c) {
  if (eng::Transform* s = transform().Find("New Sprite"))
    if (auto* r = s->gameObject().GetComponent<eng::MeshRenderer>()) r->material().color = c;
}

void shooterShoot::Start() {
  canShoot = true;
  showColor(greenColor);
}

void shooterShoot::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!canShoot || c.gameObject().name != "Top") return;
  if (auto* fx = soundsByName())
    for (int i = 0; i < 4; ++i) fx->PotayaCarpma();
  // The left bumper pushes to the right and any other name pushes to the left, both with the same
  // lift.
  if (eng::Rigidbody2D* ball = c.rigidbody()) ball->AddForce({name() == "shooterLeft" ? 260.0f : -260.0f, 350});
  showColor(redColor);
  StartCoroutine("shoot");
}

// The colour and canShoot change back together after one second, so redColor marks the time in
// which the bumper ignores the ball.
eng::Routine shooterShoot::shoot() {
  canShoot = false;
  co_await eng::Wait(1);
  showColor(greenColor);
  canShoot = true;
}

}  // namespace game::soccer
