// The top-down car: its throttle and steering steps, the skid smoke, the boost, the bumps,
// the developer keys and a drive on the 2D world at the fixed step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/particles.h"
#include "engine/physics/physics2d.h"
#include "game/minigames/joystick/car_behavior.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;
using game::joystick::CarBehavior;

namespace {

// The car as its scene builds it: a 2D body with no gravity, the wheels and six emitters.
class CarBehaviorTest : public fixtures::EngineTest {
 protected:
  CarBehavior* car(bool tank = false, bool devKeys = false) {
    if (devKeys) {
      EngineConfig cfg;
      cfg.seed = 1234;
      cfg.devKeys = true;
      engine = std::make_unique<Engine>(cfg);
      scene = &engine->createEmptyScene("Test", 0);
    }
    GameObject* g = make("Car");
    auto* body = g->AddComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setDrag(1);
    body->setAngularDrag(3);
    g->AddComponent<BoxCollider2D>()->size = {1, 2};
    for (const char* w : {"wheel L", "wheel R"}) make(w, g);
    for (const char* e : {"smokeRB", "smokeLB", "sledLB", "sledRB", "sledLF", "sledRF"})
      make(e, g)->AddComponent<ParticleSystem>()->emissionRate = 1;
    auto* c = g->AddComponent<CarBehavior>();
    c->tankControl = tank;
    c->power1 = 5;
    c->power2 = 1;
    c->power3 = 1;
    c->maxGasPedalThrottle = 85;
    c->min_power = -20;
    c->maxsteer = 10;
    c->destabilization = 0;
    return c;
  }
};

TEST_F(CarBehaviorTest, ThrottleStepsFollowTheirFormulas) {
  struct Case {
    const char* step;
    float gas, speed, expectedGas;
  };
  const float dt = 0.1f;
  const Case cases[] = {
      // 10·5 + 5·s·1 − 0.008·s²/1
      {"Maksimalka", 0, 10, 50 + 50 - 0.8f},
      {"Gas", 20, 0, 50},
      {"Gas", -10, 0, -10 + 100 * dt},  // braking out of reverse first
      {"Neytralka", 20, 0, 20 - 125 * dt},
      {"Neytralka", -20, 0, -20 + 300 * dt},
      {"Neytralka", 2.5f, 0, 0},
      {"Tormoz", 10, 0, 10 - 120 * dt},
      {"Tormoz", -5, 0, -5 - 30 * dt},
      {"Tormoz", -25, 0, -20},  // held at min_power
  };
  CarBehavior* c = car();
  for (const Case& k : cases) {
    c->gas_pedal = k.gas;
    c->speed = k.speed;
    ASSERT_TRUE(c->CallByName(k.step, dt)) << k.step;
    EXPECT_NEAR(c->gas_pedal, k.expectedGas, 1e-3f) << k.step << " from " << k.gas;
  }
}

TEST_F(CarBehaviorTest, SteeringReturnsSnapsAndTurnsFasterOutOfTheOppositeLock) {
  CarBehavior* c = car();
  const float dt = 0.05f;
  // Straight: 40 per second back, snapping to 0 inside ±1.
  c->cursteer = 3.2f;
  c->Straight(dt);
  EXPECT_NEAR(c->cursteer, 1.2f, 1e-4f);
  c->Straight(dt);
  EXPECT_NEAR(c->cursteer, -0.8f, 1e-4f);
  c->Straight(dt);
  EXPECT_EQ(c->cursteer, 0);
  // Left out of a right turn: 70 per second while below −1, then 20 per second to the limit.
  c->cursteer = -5;
  c->Left(dt);
  EXPECT_NEAR(c->cursteer, -5 + 70 * dt, 1e-4f);
  c->cursteer = 9.5f;
  c->Left(dt);
  EXPECT_NEAR(c->cursteer, 10.5f, 1e-4f);
  c->Left(dt);
  EXPECT_EQ(c->cursteer, 10);
  c->cursteer = -9.5f;
  c->Right(dt);
  c->Right(dt);
  EXPECT_EQ(c->cursteer, -10);
}

TEST_F(CarBehaviorTest, TheButtonsSteerAndBothHeldKeepTheSteering) {
  CarBehavior* c = car();
  engine->step(1);
  c->goLeftHmm();
  engine->step(10);
  const float left = c->cursteer;
  EXPECT_GT(left, 0);
  c->goRightHmm();  // takes over from left
  EXPECT_FALSE(c->goleftHmm_);
  c->gorightHmm_ = c->goleftHmm_ = true;
  engine->step(5);
  EXPECT_EQ(c->cursteer, left);
  c->goStraightHmm();
  engine->step(60);
  EXPECT_EQ(c->cursteer, 0);
}

TEST_F(CarBehaviorTest, AtTheSteeringLimitTheSkidSmokeDependsOnSpeed) {
  struct Case {
    float speed;
    float front, back;
  };
  for (const Case& k : {Case{20, 0, 1}, Case{30, 5, 5}}) {
    CarBehavior* c = car();
    engine->step(1);
    c->speed = k.speed;
    c->cursteer = 10;
    c->Left(0.01f);
    EXPECT_EQ(c->sledLF->emissionRate, k.front) << k.speed;
    EXPECT_EQ(c->sledRF->emissionRate, k.front) << k.speed;
    EXPECT_EQ(c->sledLB->emissionRate, k.back) << k.speed;
    EXPECT_EQ(c->sledRB->emissionRate, k.back) << k.speed;
    EXPECT_EQ(c->smokeLB->emissionRate, 1);  // kept, never driven
    Destroy(c->gameObject());
    engine->step(1);
  }
}

TEST_F(CarBehaviorTest, TheSpeedometerRoundsHalvesToEven) {
  CarBehavior* c = car();
  engine->step(1);
  auto* body = c->gameObject().GetComponent<Rigidbody2D>();
  c->gas_pedal = 0;
  for (auto [v, shown] : {std::pair{0.5f, 2.0f}, {1.5f, 8.0f}}) {
    body->setVelocity({v, 0});
    c->invesion = false;
    c->FixedUpdate();
    EXPECT_EQ(c->speedometer, shown) << v;
  }
}

TEST_F(CarBehaviorTest, AZeroDragCoefficientIsRefusedWithALogLine) {
  CarBehavior* c = car();
  c->power3 = 0;
  Log::Capture cap;
  engine->step(1);
  c->speed = 10;
  c->Maksimalka(0.02f);
  EXPECT_TRUE(std::isfinite(c->gas_pedal));
  EXPECT_NEAR(c->gas_pedal, 50 + 50 - 0.8f, 1e-3f);  // as with 1
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
  EXPECT_TRUE(cap.contains("power3", LogLevel::Error));
}

TEST_F(CarBehaviorTest, TheBoostLastsTwoSecondsFromTheLastEntryAndSettlesOnItsOwnValues) {
  CarBehavior* c = car();
  c->power1 = 7;  // a scene value the boost does not come back to
  GameObject* pad = make("speedUpperCol");
  auto* trigger = pad->AddComponent<BoxCollider2D>();
  trigger->isTrigger = true;
  engine->step(1);
  Log::Capture cap;
  c->OnTriggerEnter2D(*trigger);
  EXPECT_EQ(c->power1, 25);
  EXPECT_EQ(c->maxGasPedalThrottle, 150);
  engine->runFor(1.5);
  c->OnTriggerEnter2D(*trigger);  // again: two more seconds
  engine->runFor(1.5);
  EXPECT_EQ(c->power1, 25);
  engine->runFor(1.0);
  EXPECT_EQ(c->power1, 5);
  EXPECT_EQ(c->power2, 1);
  EXPECT_EQ(c->power3, 1);
  EXPECT_EQ(c->maxGasPedalThrottle, 85);
  EXPECT_TRUE(cap.contains("take speed"));
  EXPECT_TRUE(cap.contains("speedUpperCol"));
}

TEST_F(CarBehaviorTest, WallsAndTheTwoNamedCarsPushByTheContactPoint) {
  for (const char* name : {"WallCollider", "Car1", "Car2", "Fence"}) {
    CarBehavior* c = car();
    engine->step(1);
    c->gas_pedal = 0;
    c->Car_Body->setVelocity({0, 0});
    GameObject* other = make(name);
    Collision2D hit;
    hit.otherObject_ = other;
    hit.count_ = 1;
    hit.contacts_[0].point = {1, 0};  // at the car's right side (it sits at the origin)
    c->OnCollisionEnter2D(hit);
    engine->step(1);
    const bool pushes = std::string(name) != "Fence";
    EXPECT_EQ(c->Car_Body->velocity().x > 0.5f, pushes) << name;
    Destroy(c->gameObject());
    Destroy(*other);
    engine->step(1);
  }
}

TEST_F(CarBehaviorTest, KeyboardDrivingNeedsDeveloperKeysAndEndsEachFrameWithTheAutomaticGas) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "with developer keys" : "without");
    CarBehavior* c = car(false, devKeys);
    c->OnlyKeyboard_setFalseToTouchControl = true;
    engine->step(1);
    engine->input().keyDown(KeyCode::S);
    engine->input().keyDown(KeyCode::A);
    c->gas_pedal = -10;  // reversing
    c->cursteer = 5;
    engine->step(1);
    const float dt = 1.0f / 60;
    // S: gather reverse (−30/s); then the automatic Gas brakes the reverse (+100/s). Unheard
    // keys leave the pedal to neutral (+300/s) before the Gas.
    EXPECT_NEAR(c->gas_pedal, devKeys ? -10 + 70 * dt : -10 + 400 * dt, 1e-3f);
    // A: left (+20/s), or straight (−40/s) when unheard; then the idle buttons straighten.
    EXPECT_NEAR(c->cursteer, devKeys ? 5 - 20 * dt : 5 - 80 * dt, 1e-3f);
    engine->input().keyUp(KeyCode::S);
    engine->input().keyUp(KeyCode::A);
    engine->step(1);
  }
}

TEST_F(CarBehaviorTest, OnTheWorldTheCarDrivesAlongItsNoseAndTurnsLeftWithTheLeftButton) {
  CarBehavior* c = car();
  engine->step(1);
  engine->runFor(2.0);
  const Vector3 p = c->transform().position();
  EXPECT_GT(p.y, 3);  // forward is +y
  EXPECT_LT(std::fabs(p.x), 0.1f);
  EXPECT_GT(c->speed, 2);
  c->goLeftHmm();
  engine->runFor(1.5);
  // Counter-clockwise: the nose swings from +y towards −x.
  const Vector3 nose = c->transform().TransformDirection({0, 1, 0});
  EXPECT_LT(nose.x, -0.3f);
  EXPECT_GT(c->cursteer, 0);
}

}  // namespace
