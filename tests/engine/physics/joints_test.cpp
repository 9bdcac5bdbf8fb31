// Joints: character twist limits changed at run time, hinges, fixed joints, bad set-ups.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Checks 3D joints by building small jointed set-ups, driving them for a fixed number of 50 Hz
// steps and comparing the resulting pose, speed or log with what was set. The twist tests share
// one rig: hipAndLimb() fills the four pointers, so it has to run before twist() reads limbObj.
// The other tests build their own bodies and leave those pointers null.
class JointsTest : public PhysicsTest {
 protected:
  // A kinematic hip and a limb below it, joined at the hip; no gravity, so only the push moves it.
  void hipAndLimb() {
    // The mass of 1 makes box() add the Rigidbody fetched here; with its default of 0 there would
    // be none.
    hip = box("Hip", {0, 2, 0}, {0.4f, 0.4f, 0.4f}, 1)->GetComponent<Rigidbody>();
    hip->setIsKinematic(true);
    limbObj = object("Limb", {0, 1.4f, 0});
    auto* c = limbObj->AddComponent<CapsuleCollider>();
    c->radius = 0.1f;
    c->height = 0.8f;
    limb = limbObj->AddComponent<Rigidbody>();
    limb->setUseGravity(false);
    joint = limbObj->AddComponent<CharacterJoint>();
    // The limb's centre at 1.4 plus 0.4 gives 1.8: the capsule's top and the underside of the hip
    // box (2 - 0.2).
    joint->anchor = {0, 0.4f, 0};
    joint->axis = {1, 0, 0};
    joint->setConnectedBody(hip);
    joint->setLowTwistLimit({-5, 0, 0});
    joint->setHighTwistLimit({5, 0, 0});
  }
  // The limb's turn about the twist axis (x), in degrees.
  float twist() const {
    Quaternion q = limbObj->transform().rotation();
    // A turn t about x has q.x = sin(t/2) and q.w = cos(t/2), so 0.5 and 0.866 give 2 * 30 = 60
    // degrees. This holds only while the limb turns about x alone.
    return 2 * std::atan2(q.x, q.w) * Mathf::Rad2Deg;
  }
  Rigidbody* hip = nullptr;
  Rigidbody* limb = nullptr;
  GameObject* limbObj = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST_F(JointsTest, WideningTheTwistLimitAtRunTimeLetsTheLimbSwingFurther) {
  hipAndLimb();
  auto* push = limbObj->AddComponent<ConstantForce>();
  push->torque = {2, 0, 0};
  steps(50);
  float held = twist();
  EXPECT_GT(held, 2);
  EXPECT_LT(held, 9) << "held near the 5 degree limit";
  EXPECT_NEAR(joint->highTwistLimit().limit, 5, 1e-6f);
  // Changed after 50 steps, so the new limit has to reach a joint already being simulated; the
  // same push then carries on.
  joint->setHighTwistLimit({100, 0, 0});
  EXPECT_NEAR(joint->highTwistLimit().limit, 100, 1e-6f);
  steps(50);
  EXPECT_GT(twist(), 60) << "swings much further";
  EXPECT_LT(twist(), 106);
  // The anchor holds: the limb's top stays at the hip.
  Vector3 top = limbObj->transform().TransformPoint({0, 0.4f, 0});
  expectNear(top, {0, 1.8f, 0}, 0.03f);
}

TEST_F(JointsTest, TheLowTwistLimitHoldsTheOtherWay) {
  hipAndLimb();
  joint->setLowTwistLimit({-40, 0, 0});
  limbObj->AddComponent<ConstantForce>()->torque = {-2, 0, 0};
  steps(100);
  EXPECT_NEAR(twist(), -40, 4);
}

TEST_F(JointsTest, AJointWithoutAConnectedBodyLogsAnErrorAndDoesNothing) {
  Log::Capture log;
  GameObject* g = ball("Loose", {0, 5, 0}, 0.2f);
  g->AddComponent<HingeJoint>();
  steps(25);
  EXPECT_TRUE(log.contains("HingeJoint on 'Loose'", LogLevel::Error));
  EXPECT_EQ(log.count(LogLevel::Error), 1) << "said once";
  // Half a second of fall at 9.81 covers about 1.2 units, from 5 to below 4.
  EXPECT_LT(g->transform().position().y, 4) << "falls freely";
}

TEST_F(JointsTest, AFixedJointCarriesTheConnectedBody) {
  GameObject* a = ball("A", {0, 3, 0}, 0.2f);
  GameObject* b = ball("B", {1, 3, 0}, 0.2f);
  a->GetComponent<Rigidbody>()->setIsKinematic(true);
  // The joint sits on B and A is the connected body; kinematic A holds B up against gravity.
  b->AddComponent<FixedJoint>()->setConnectedBody(a->GetComponent<Rigidbody>());
  steps(50);
  expectNear(b->transform().position(), {1, 3, 0}, 0.02f);
}

TEST_F(JointsTest, AHingeMotorTurnsTheBodyAboutItsAxis) {
  GameObject* base = box("Base", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 1);
  base->GetComponent<Rigidbody>()->setIsKinematic(true);
  GameObject* wheel = object("Wheel", {0, 0, 0});
  wheel->AddComponent<CylinderCollider>()->height = 0.1f;
  auto* rb = wheel->AddComponent<Rigidbody>();
  rb->setUseGravity(false);
  auto* hinge = wheel->AddComponent<HingeJoint>();
  hinge->axis = {0, 1, 0};
  hinge->setConnectedBody(base->GetComponent<Rigidbody>());
  hinge->setMotor({90, 100, false});
  hinge->setUseMotor(true);
  steps(25);
  EXPECT_NEAR(hinge->velocity(), 90, 5);
  EXPECT_NEAR(std::fabs(rb->angularVelocity().y) * Mathf::Rad2Deg, 90, 5);
  hinge->setUseLimits(true);
  // Half a second at 90 degrees a second has turned the wheel about 45 degrees, already past the
  // upper limit of 30, so the limit must bring it back.
  hinge->setLimits({-10, 30, 0});
  hinge->setUseMotor(false);
  steps(50);
  EXPECT_LT(hinge->angle(), 36);
}

}  // namespace
}  // namespace physics_test
