// Rigid bodies: force modes, when forces apply, kinematic switching, kinematic pushes, the
// spin cap, the centre of mass, copies and refused input.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Fixture for rigid body tests that act on one body and then step the world. floating() takes away
// gravity, so a velocity seen after a step comes from what the test itself did.
class BodiesTest : public PhysicsTest {
 protected:
  // A 2 kg box floating free of gravity.
  Rigidbody* floating(Vector3 pos = {}) {
    // The mass of 2 is what the expected velocities divide by, and the name Body is what
    // BadInputTest looks for in the log. Changing either here breaks those tests.
    auto* rb = box("Body", pos, {1, 1, 1}, 2)->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    // Any angular drag would eat into the spin that SpinCapTest compares to within 0.001 rad/s.
    rb->setAngularDrag(0);
    return rb;
  }
};

// ---- force modes ----

struct ModeCase {
  ForceMode mode;
  float expectedDv;  // for 10 N-ish along x on 2 kg over one 0.02 s step
};

class ForceModeTest : public BodiesTest, public ::testing::WithParamInterface<ModeCase> {};

// Velocity is read three times: before the step, after it, and three steps later. Together these
// show that the force waits for a step, acts once and is then dropped.
TEST_P(ForceModeTest, OneAddBeforeAStepChangesVelocityOnceThenClears) {
  Rigidbody* rb = floating();
  steps(1);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0) << "applied by the step, not at once";
  steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f);
  steps(3);
  // A force that stayed would go on adding: in Force mode x would reach 0.4 m/s after these three
  // steps instead of holding at 0.1.
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f) << "the force was cleared after its step";
}

// The values come to 0.1, 5, 10 and 0.2 m/s. Only the first two divide by the 2 kg of floating(),
// and only Force and Acceleration scale with the 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10 * 0.02f / 2},       // F dt / m
                                           ModeCase{ForceMode::Impulse, 10 / 2.0f},          // J / m
                                           ModeCase{ForceMode::VelocityChange, 10},          // dv
                                           ModeCase{ForceMode::Acceleration, 10 * 0.02f}));  // a dt

TEST_F(BodiesTest, RelativeForceAndTorqueUseTheBodysAxes) {
  Rigidbody* rb = floating();
  rb->transform().setRotation(Quaternion::Euler(0, 90, 0));  // local +x is world -z
  steps(1);
  // VelocityChange leaves mass and inertia out, so a local push of 1 must come out as exactly 1
  // along world -z. Had the axes been taken as world axes, both results would lie on +x.
  rb->AddRelativeForce({1, 0, 0}, ForceMode::VelocityChange);
  rb->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
  steps(1);
  expectNear(rb->velocity(), {0, 0, -1}, 1e-4f);
  expectNear(rb->angularVelocity(), {0, 0, -1}, 1e-3f);
}

// ---- when forces added outside the step apply ----

class Pusher : public Behaviour {
  ENG_COMPONENT(Pusher)
  bool fromRoutine = false;
  // Negative until the force has been added. Update uses it to push only once, and LateForceTest
  // loops on it.
  int addedInFrame = -1;
  void Start() override {
    // The flag is read here, so the test must set it before Start runs; it does so right after
    // AddComponent.
    if (fromRoutine) StartCoroutine(push());
  }
  void Update() override {
    if (!fromRoutine && addedInFrame < 0) add();
  }
  Routine push() {
    // Waiting a frame makes the push come from a resumed routine and not from within Start.
    co_await NextFrame();
    add();
  }
  void add() {
    GetComponent<Rigidbody>()->AddForce({100, 0, 0});
    addedInFrame = static_cast<int>(Time::frameCount());
  }
};

class LateForceTest : public BodiesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateForceTest, AppliesOnTheNextStepAndIsThenCleared) {
  Rigidbody* rb = floating();
  auto* p = rb->gameObject().AddComponent<Pusher>();
  p->fromRoutine = GetParam();
  // The two sources need a different number of frames, so the test steps until the push has
  // happened. The assertion inside ends the test if it never does, where the loop would otherwise
  // run forever.
  while (p->addedInFrame < 0) {
    steps(1);
    ASSERT_LT(Time::frameCount(), 10u);
  }
  EXPECT_FLOAT_EQ(rb->velocity().x, 0) << "the step of the frame that added it had already run";
  steps(1);
  // 100 N on 2 kg for 0.02 s gives 1 m/s. A force kept for the two further steps would give 3 m/s.
  float dv = 100 * 0.02f / 2;
  EXPECT_NEAR(rb->velocity().x, dv, 1e-4f);
  steps(2);
  EXPECT_NEAR(rb->velocity().x, dv, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FromUpdateOrRoutine, LateForceTest, ::testing::Bool());

// ---- kinematic ----

TEST_F(BodiesTest, KinematicOnAndOffDropsAllMotion) {
  Rigidbody* rb = floating();
  // Gravity is back on so that holding still while kinematic, and falling again afterwards, both
  // mean something.
  rb->setUseGravity(true);
  rb->setVelocity({5, 3, 0});
  rb->setAngularVelocity({0, 4, 0});
  steps(2);
  rb->setIsKinematic(true);
  // Read with no step in between: the switch itself clears the velocity.
  EXPECT_EQ(rb->velocity(), Vector3{});
  // Over the next five steps the old 5 m/s would carry the body 0.5 m along x, far outside the
  // tolerance.
  Vector3 held = rb->position();
  steps(5);
  expectNear(rb->position(), held, 1e-5f);  // no gravity, no leftover velocity
  rb->setIsKinematic(false);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-5f);
  // One step of gravity from rest is about -0.196 m/s. Velocity saved at the switch and given back
  // here would show up on top of it.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f);  // starts from rest
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-5f);
}

TEST_F(BodiesTest, KinematicBodyIgnoresForcesAndVelocity) {
  Rigidbody* rb = floating();
  rb->setIsKinematic(true);
  // Both inputs would be plain to see if they took effect: in three steps 100 m/s covers 6 m, and
  // 3 m/s covers 0.18 m.
  rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  rb->setVelocity({3, 0, 0});
  steps(3);
  expectNear(rb->position(), {}, 1e-5f);
}

TEST_F(BodiesTest, MovePositionOfAKinematicBodyPushesDynamicOnes) {
  // Both boxes are 1 m wide, so with centres 1.2 m apart there is a gap of 0.2 m. The pusher
  // closes it in four moves and shoves the crate for the rest of the loop.
  Rigidbody* pusher = floating({-1.2f, 0, 0});
  pusher->setIsKinematic(true);
  Rigidbody* crate = box("Crate", {0, 0, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  crate->setUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    // The target is worked out from the current position, so a move that was not carried out would
    // leave the pusher short of the 30 * 0.05 = 1.5 m checked below. The pace is 2.5 m/s.
    pusher->MovePosition(pusher->position() + Vector3{0.05f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher->position().x, -1.2f + 1.5f, 1e-3f);
  EXPECT_NEAR(pusher->transform().position().x, -1.2f + 1.5f, 1e-3f);
  EXPECT_GT(crate->position().x, 0.6f) << "pushed out of the way";
  EXPECT_GT(crate->velocity().x, 0.5f);
}

TEST_F(BodiesTest, WritingTheTransformTeleportsAndKeepsVelocity) {
  Rigidbody* rb = floating();
  rb->setVelocity({1, 0, 0});
  steps(1);
  // The write replaces the simulated position but not the velocity, so the next step adds 1 * 0.02
  // m to the new place and x becomes 10.02.
  rb->transform().setPosition({10, 5, 0});
  steps(1);
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

// ---- spin cap ----

struct SpinCase {
  float cap;      // < 0: the default
  float pushed;   // rad/s asked for
  float expected;
};

class SpinCapTest : public BodiesTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinCapTest, AngularSpeedNeverExceedsTheCap) {
  Rigidbody* rb = floating();
  // A negative cap skips the setter, so that case tests the value a new body starts with.
  if (GetParam().cap >= 0) rb->setMaxAngularVelocity(GetParam().cap);
  steps(1);
  // With VelocityChange the torque is a change of spin in rad/s, so the result should be the
  // smaller of the request and the cap: 50 against 20 gives 20, 5 against 20 gives 5.
  rb->AddTorque({0, GetParam().pushed, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), GetParam().expected, 1e-3f);
  steps(10);
  EXPECT_LE(rb->angularVelocity().magnitude(), GetParam().expected + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Caps, SpinCapTest,
                         ::testing::Values(SpinCase{-1, 50, 7},     // default 7 rad/s
                                           SpinCase{20, 50, 20},
                                           SpinCase{1.4f, 3, 1.4f},
                                           SpinCase{20, 5, 5}));  // under the cap: untouched

// ---- centre of mass ----

class TippingTest : public BodiesTest, public ::testing::WithParamInterface<bool> {};

// A tall box tilted 30 degrees falls over with its centre of mass in the middle and rights
// itself with the centre of mass moved down near its base.
TEST_P(TippingTest, MovingTheCentreOfMassChangesHowABodyTips) {
  bool lowered = GetParam();
  floor();
  GameObject* g = box("Post", {0, 1.05f, 0}, {0.5f, 2, 0.5f}, 5);
  auto* rb = g->GetComponent<Rigidbody>();
  // The offset is from the middle of the 2 m box, so the centre of mass ends up 0.1 m above the
  // base. Tipping over the edge 0.25 m to the side then takes about 68 degrees, against about 14
  // with the centre in the middle. The 30 degree tilt lies between the two, which is why the
  // outcomes differ.
  if (lowered) rb->setCenterOfMass({0, -0.9f, 0});
  expectNear(rb->centerOfMass(), lowered ? Vector3{0, -0.9f, 0} : Vector3{}, 1e-6f);
  // Tilt about the edge that touches the floor.
  g->transform().RotateAround({0.25f, 0.05f, 0}, {0, 0, 1}, -30);
  float most = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    // The largest tilt is kept as well as the last one, since a post that swung further over and
    // came back would pass a check of the final pose alone.
    most = std::max(most, Vector3::Angle(g->transform().up(), Vector3::up()));
  }
  float tilt = Vector3::Angle(g->transform().up(), Vector3::up());
  if (lowered) {
    // One degree of slack above the 30 degrees it starts with.
    EXPECT_LT(most, 31) << "rocks back towards upright, never further over";
    EXPECT_LT(tilt, 25);
  } else {
    EXPECT_GT(tilt, 60) << "falls over";
  }
}

INSTANTIATE_TEST_SUITE_P(DefaultOrLowered, TippingTest, ::testing::Bool());

// ---- structure ----

TEST_F(BodiesTest, ChildCollidersMakeOneBodyWithTheirNearestBodyAncestor) {
  floor();
  GameObject* root = object("Cart", {0, 2, 0});
  // The body is added before the children exist, so their colliders have to join it when they are
  // created.
  auto* rb = root->AddComponent<Rigidbody>();
  GameObject* left = object("Left", {-1, 2, 0}, root);
  left->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  GameObject* right = object("Right", {1, 2, 0}, root);
  right->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  // Checked before any step: the link to the ancestor's body does not wait for the simulation.
  EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  steps(100);
  // Both ends rest on the floor together: the body sits level at half a box above it.
  EXPECT_NEAR(left->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(right->transform().position().y, 0.25f, 0.03f);
  // The root has no collider of its own, so it can stop at this height only if its children hold
  // it up.
  EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3f);
}

TEST_F(BodiesTest, ACopyGetsItsOwnBodyWithTheSameSettings) {
  floor();
  GameObject* original = ball("Ball", {0, 3, 0}, 0.25f, 3);
  // Set before copying, and on the component itself, so the copy must take over the present values
  // of the original.
  original->GetComponent<Rigidbody>()->setDrag(0.5f);
  GameObject* copy = Instantiate(*original, Vector3{2, 3, 0}, Quaternion::identity());
  auto* rb = copy->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius, 0.25f);
  steps(150);
  EXPECT_NEAR(copy->transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(copy->transform().position().x, 2, 0.01f);
  EXPECT_NEAR(original->transform().position().x, 0, 0.01f);
}

TEST_F(BodiesTest, ADestroyedBodyLeavesTheWorld) {
  floor();
  GameObject* a = ball("A", {0, 0.25f, 0}, 0.25f);
  GameObject* b = ball("B", {0, 3, 0}, 0.25f);
  // After ten steps B has fallen only about 0.2 m, so A is destroyed well before B arrives. Had A
  // stayed, B would come to rest on top of it at 0.75 m.
  steps(10);
  Destroy(a);
  steps(80);
  EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f) << "fell through where A was";
}

// ---- refused input ----

struct BadInput {
  const char* name;
  // A plain function pointer, so the lambdas given as cases cannot capture; each carries its bad
  // value inside.
  void (*apply)(Rigidbody&);
};

class BadInputTest : public BodiesTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, IsRefusedWithAnErrorNamingTheObjectAndTheBodyKeepsItsState) {
  Rigidbody* rb = floating({1, 2, 3});
  rb->setVelocity({1, 0, 0});
  steps(1);
  // Capturing starts after the setup, so a matching error must come from the bad input or from the
  // step that follows it.
  Log::Capture log;
  GetParam().apply(*rb);
  steps(1);
  EXPECT_TRUE(log.contains("Rigidbody on 'Body'", LogLevel::Error)) << GetParam().name;
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
  EXPECT_TRUE(rb->position().isFinite());
  // Two steps at 1 m/s from x = 1 give 1.04. This shows that the body kept moving, and was not
  // merely stopped at a finite place.
  EXPECT_NEAR(rb->position().x, 1.04f, 1e-4f);
  EXPECT_TRUE(rb->transform().position().isFinite());
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Each case feeds one entry point. The mass case differs from the others: zero is finite, yet it
// is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Values, BadInputTest,
    ::testing::Values(BadInput{"force", [](Rigidbody& r) { r.AddForce({NaN, 0, 0}); }},
                      BadInput{"impulse", [](Rigidbody& r) { r.AddForce({0, Inf, 0}, ForceMode::Impulse); }},
                      BadInput{"torque", [](Rigidbody& r) { r.AddTorque({0, 0, NaN}); }},
                      BadInput{"velocity", [](Rigidbody& r) { r.setVelocity({Inf, 0, 0}); }},
                      BadInput{"angular velocity", [](Rigidbody& r) { r.setAngularVelocity({NaN, 0, 0}); }},
                      BadInput{"position", [](Rigidbody& r) { r.MovePosition({NaN, 0, 0}); }},
                      BadInput{"mass", [](Rigidbody& r) { r.setMass(0); }}));

TEST_F(BodiesTest, ADynamicBodyWithoutMassIsAnErrorAndBecomesKinematic) {
  GameObject* g = object("Weightless", {0, 5, 0});
  // The object is put together while inactive, so the missing mass is met when it is activated,
  // after the capture has begun.
  g->SetActive(false);
  g->AddComponent<SphereCollider>();
  auto* rb = g->AddComponent<Rigidbody>();
  rb->setMass(0);
  Log::Capture log;
  g->SetActive(true);
  EXPECT_TRUE(log.contains("Rigidbody on 'Weightless'", LogLevel::Error));
  EXPECT_TRUE(rb->isKinematic());
  steps(10);
  // A body still falling would have dropped about 0.2 m in ten steps.
  EXPECT_NEAR(g->transform().position().y, 5, 1e-5f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// ---- sleeping and interpolation ----

TEST_F(BodiesTest, BodiesStayAwakeAndKeepReportingUnlessSleepIsAllowed) {
  floor();
  GameObject* g = ball("Ball", {0, 0.3f, 0}, 0.25f);
  Recorder* log = listen(g);
  auto* rb = g->GetComponent<Rigidbody>();
  steps(250);  // five seconds at rest
  EXPECT_FALSE(rb->IsSleeping());
  int stays = log->count("Stay Floor");
  steps(10);
  // Exactly one stay per step even after five seconds at rest, which is what a body that dozed off
  // would fail to give.
  EXPECT_EQ(log->count("Stay Floor"), stays + 10);
  Physics::setSleepingAllowed(true);
  steps(250);
  EXPECT_TRUE(rb->IsSleeping()) << "the scene asked for it";
  rb->AddForce({0, 100, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_FALSE(rb->IsSleeping()) << "a push wakes it";
}

class PoseProbe : public Behaviour {
  ENG_COMPONENT(PoseProbe)
  std::vector<float> shown;  // heights seen at the end of each frame
  void Start() override { StartCoroutine(watch()); }
  Routine watch() {
    for (;;) {
      // The pose is sampled at the end of the frame, while the blended pose is in place. Code that
      // reads the transform after engine.step() gets the exact one again.
      co_await EndOfFrame();
      shown.push_back(transform().position().y);
    }
  }
};

TEST(InterpolationTest, DrawnPosesLieBetweenStepsWhileGameCodeSeesTheExactOne) {
  // The test needs frames and steps of different lengths, so it runs its own engine and not the
  // fixture. Thirty frames last 0.5 s and hold about 25 steps, which leaves some frames without
  // one.
  Engine engine;  // frames of 1/60 s against steps of 1/50 s
  engine.createEmptyScene("Interpolation", 0);
  GameObject* g = GameObject::Create("Ball");
  g->transform().setPosition({0, 10, 0});
  g->AddComponent<SphereCollider>();
  auto* rb = g->AddComponent<Rigidbody>();
  rb->setInterpolation(RigidbodyInterpolation::Interpolate);
  auto* probe = g->AddComponent<PoseProbe>();
  engine.step(30);
  EXPECT_FLOAT_EQ(g->transform().position().y, rb->position().y) << "exact between frames";
  // A frame without a step of its own still moves on: the pose is blended, not held.
  ASSERT_EQ(probe->shown.size(), 30u);
  // Strictly lower each time, so a frame that repeated the previous pose would fail. The first few
  // frames are left out, as the motion is only getting started there.
  for (size_t i = 3; i < probe->shown.size(); ++i) EXPECT_LT(probe->shown[i], probe->shown[i - 1]) << "frame " << i;
  // The ball is falling, so a drawn pose that lags behind is a higher one.
  EXPECT_GT(probe->shown.back(), rb->position().y) << "the drawn pose trails the last step";
}

}  // namespace
}  // namespace physics_test
