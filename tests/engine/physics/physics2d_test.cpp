// 2D bodies: forces, the hinge motor in degrees per second, sensor and collision events.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Checks 2D bodies by stepping small scenes and comparing velocities, joint readings and recorded
// events with values worked out from the set-up. body2D() makes an object with a body but no
// collider, so each test adds the shapes it needs, on the body's object or on a child. Event tests
// attach their recorders before stepping and compare folded logs, which check the order of events
// but not how many steps a stay lasted.
class Physics2DTest : public PhysicsTest {
 protected:
  GameObject* body2D(const std::string& name, Vector2 pos, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* g = object(name, {pos.x, pos.y, 0});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->setBodyType(type);
    return g;
  }
};

TEST_F(Physics2DTest, ForcesChangeVelocityByTheNextStep) {
  GameObject* g = body2D("Car", {0, 0});
  g->AddComponent<BoxCollider2D>();
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setMass(2);
  steps(1);
  rb->AddForce({10, 0});
  steps(1);
  // Force times step over mass: 10 * 0.02 / 2 = 0.1.
  EXPECT_NEAR(rb->velocity().x, 10 * 0.02f / 2, 1e-4f);
  rb->AddForce({0, 4}, ForceMode2D::Impulse);
  steps(1);
  EXPECT_NEAR(rb->velocity().y, 2, 1e-4f);
  // Had the force of 10 stayed on for a second step, x would now be 0.2.
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f) << "the earlier force was cleared";
  g->transform().setRotation(Quaternion::Euler(0, 0, 90));
  // This step lets the body take up the transform's new rotation before the relative force is
  // applied; the velocity is then zeroed so only that impulse shows.
  steps(1);
  rb->setVelocity({});
  rb->AddRelativeForce({1, 0}, ForceMode2D::Impulse);  // local +x is world +y
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
}

// Inherits both the 2D helpers and the float parameter, so each speed runs as a test of its own.
class HingeMotorTest : public Physics2DTest, public ::testing::WithParamInterface<float> {};

TEST_P(HingeMotorTest, MotorSpeedIsInDegreesPerSecond) {
  float speed = GetParam();
  GameObject* base = body2D("Base", {0, 0}, RigidbodyType2D::Static);
  GameObject* wheel = body2D("Wheel", {0, 0});
  wheel->AddComponent<CircleCollider2D>()->radius = 0.5f;
  wheel->GetComponent<Rigidbody2D>()->setGravityScale(0);
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->setConnectedBody(base->GetComponent<Rigidbody2D>());
  // The second value is the motor's torque limit, set high so that the wheel reaches its speed
  // well within the second.
  hinge->setMotor({speed, 10000});
  hinge->setUseMotor(true);
  steps(50);  // one second
  EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), speed, 0.5f);
  EXPECT_NEAR(hinge->jointSpeed(), speed, 0.5f);
  // The slack covers the spin-up: 5.5 degrees either way at 90, 10 at -180.
  EXPECT_NEAR(hinge->jointAngle(), speed, std::fabs(speed) * 0.05f + 1);  // about one second's turn
}

// One speed of each sign, so a flipped direction fails as well as a wrong unit.
INSTANTIATE_TEST_SUITE_P(Speeds, HingeMotorTest, ::testing::Values(90.0f, -180.0f));

TEST_F(Physics2DTest, ASensorReportsEnterStayAndExitToBothParties) {
  GameObject* zone = object("SpeedUp", {0, 0, 0});
  auto* sensor = zone->AddComponent<BoxCollider2D>();
  sensor->size = {1, 4};
  sensor->isTrigger = true;
  Recorder* zoneLog = listen(zone);
  GameObject* car = body2D("Car", {-3, 0});
  car->AddComponent<CircleCollider2D>()->radius = 0.25f;
  auto* rb = car->GetComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setVelocity({5, 0});
  Recorder* carLog = listen(car);
  // At 0.1 units a step the car touches the zone near x = -0.75, leaves near 0.75 and ends at 5,
  // so 80 steps cover the whole passage.
  steps(80);
  using E = std::vector<std::string>;
  EXPECT_EQ(zoneLog->folded(), (E{"TriggerEnter2D Car", "TriggerStay2D Car", "TriggerExit2D Car"}));
  EXPECT_EQ(carLog->folded(), (E{"TriggerEnter2D SpeedUp", "TriggerStay2D SpeedUp", "TriggerExit2D SpeedUp"}));
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
}

TEST_F(Physics2DTest, ACollisionNamesTheOtherObjectAndTheContactPoint) {
  GameObject* wall = object("WallCollider", {0, -1, 0});
  wall->AddComponent<BoxCollider2D>()->size = {10, 1};
  GameObject* ball = body2D("Ball", {0, 1});
  ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Recorder* log = listen(ball);
  steps(60);
  using E = std::vector<std::string>;
  // No exit and no second enter: the ball has to stay on the wall once it lands.
  EXPECT_EQ(log->folded(), (E{"Enter2D WallCollider", "Stay2D WallCollider"}));
  EXPECT_NEAR(log->enterPoint.y, -0.5f, 0.05f);
  // The wall's top is at -1 + 0.5 = -0.5, and the ball's radius of 0.25 puts its resting centre at
  // -0.25.
  EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.03f);
}

TEST_F(Physics2DTest, AChildColliderOfACompoundBodyIsNamedByItsBodysObject) {
  GameObject* arena = object("Arena", {});
  GameObject* ground = object("Ground", {0, -1, 0}, arena);
  ground->AddComponent<BoxCollider2D>()->size = {10, 1};
  Recorder* groundLog = listen(ground);
  GameObject* zone = object("Zone", {0, 0.2f, 0});
  auto* sensor = zone->AddComponent<BoxCollider2D>();
  sensor->size = {4, 0.2f};
  sensor->isTrigger = true;
  Recorder* zoneLog = listen(zone);
  GameObject* tank = body2D("Tank_1", {0, 1});
  tank->tag = "Player";
  Recorder* tankLog = listen(tank);
  // Placed in world space, so the hull hangs 0.5 below the tank's own position and its bottom
  // starts at 0.3, the zone's top edge.
  GameObject* hull = object("Hull", {0, 0.5f, 0}, tank);
  hull->AddComponent<BoxCollider2D>()->size = {0.8f, 0.4f};
  Recorder* hullLog = listen(hull);
  steps(60);
  using E = std::vector<std::string>;
  EXPECT_EQ(groundLog->folded(), (E{"Enter2D Tank_1", "Stay2D Tank_1"}));
  // Only the collider field names Hull; the object, tag, body and transform are those of the tank,
  // which carries the Rigidbody2D.
  EXPECT_EQ(groundLog->enterOther, (Party{"Tank_1", "Hull", "Player", "Tank_1", "Tank_1"}));
  // The trigger exit comes before the landing: the hull is 0.4 high, so its top passes the zone's
  // bottom at 0.1 while its own bottom is at -0.3, still above the ground's top at -0.5.
  EXPECT_EQ(hullLog->folded(), (E{"TriggerEnter2D Zone", "TriggerStay2D Zone", "TriggerExit2D Zone", "Enter2D Ground",
                                  "Stay2D Ground"}));
  // Ground has no body, so it is named by its own object and not by its parent Arena.
  EXPECT_EQ(hullLog->enterOther, (Party{"Ground", "Ground", "Untagged", "", "Ground"}));
  EXPECT_EQ(tankLog->enterOther, hullLog->enterOther) << "the body's object hears its parts";
  EXPECT_EQ(zoneLog->folded(), (E{"TriggerEnter2D Hull", "TriggerStay2D Hull", "TriggerExit2D Hull"}))
      << "triggers still receive the collider itself";
}

TEST_F(Physics2DTest, ADynamicBodyWithoutMassIsAnErrorAndBecomesKinematic) {
  GameObject* g = object("Weightless", {0, 0, 0});
  // Kept inactive while it is set up, so the bad mass is judged on activation, when the log
  // capture is already open.
  g->SetActive(false);
  g->AddComponent<CircleCollider2D>();
  g->AddComponent<Rigidbody2D>()->setMass(-1);
  Log::Capture log;
  g->SetActive(true);
  EXPECT_TRUE(log.contains("Rigidbody2D on 'Weightless'", LogLevel::Error));
  EXPECT_TRUE(g->GetComponent<Rigidbody2D>()->isKinematic());
  g->GetComponent<Rigidbody2D>()->AddForce({std::nanf(""), 0});
  EXPECT_TRUE(log.contains("refused a non-finite force", LogLevel::Error));
}

}  // namespace
}  // namespace physics_test
