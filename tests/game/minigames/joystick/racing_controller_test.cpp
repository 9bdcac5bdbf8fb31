// The button-steered racer: the drive buttons, the wheel's steering and the model's turn,
// the height and yaw it is held at, checkpoints in order and one lap per full round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/root.h"
#include "engine/ui/steering_wheel.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/letterbox.h"
#include "game/minigames/joystick/racing_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::RacingController;

namespace {

class RacerTest : public pawntest::PawnTest {
 protected:
  RacingController* racer(const std::string& name = "Race_", int seat = 1) {
    auto* r = pawn<RacingController>(name, seat, {0, 0, 0}, false);
    r->SumoForwardSpeed = 500;
    r->checkPoints.assign(6, false);
    r->transform().setEulerAngles({0, 180, 0});
    GameObject* model = make("Car_", &r->gameObject());
    r->thisCar = model;
    // The wheel on a UI root of its own.
    GameObject* root = make("UI Root");
    root->layer = UILayer;
    root->AddComponent<UIRoot>();
    GameObject* w = make("SteeringWheel", root);
    w->layer = UILayer;
    w->AddComponent<BoxCollider>()->size = {200, 200, 1};
    r->steeringWheelController = w->AddComponent<UISteeringWheel>();
    return r;
  }
  // A finger on the wheel (centred at the UI origin), at an angle from the top.
  void holdWheel(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const Vector2 at = uiToWindow(engine->module<UIModule>().letterbox(), {80 * std::sin(r), 80 * std::cos(r)});
    if (!held_) engine->input().pointerDown(0, at);
    else engine->input().pointerMove(0, at);
    held_ = true;
    engine->step(1);
  }
  void letGo() {
    engine->input().pointerUp(0, {0, 0});
    held_ = false;
    engine->step(1);
  }
  Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }
  bool held_ = false;
};

TEST_F(RacerTest, TheDriveButtonsSwitchTheForwardPushOnAndOnlyStopSwitchesItOff) {
  RacingController* r = racer();
  r->m_Rigidbody->setMass(20);
  engine->step(1);
  r->goLeft();
  EXPECT_TRUE(r->isPressed);
  EXPECT_FLOAT_EQ(r->lDirection.x, 1);
  r->goRight();
  EXPECT_TRUE(r->isPressed);
  EXPECT_FLOAT_EQ(r->lDirection.x, -1);
  engine->runFor(0.5);
  // Facing world -z, held there.
  EXPECT_LT(r->transform().position().z, -0.5f);
  EXPECT_NEAR(r->transform().position().x, 0, 1e-3f);
  r->stopCar();
  EXPECT_FALSE(r->isPressed);
  EXPECT_EQ(r->lDirection, Vector3{});
}

TEST_F(RacerTest, TheWheelSetsTheVelocityAndTheModelTurnsAfterIt) {
  RacingController* r = racer();
  engine->step(1);
  holdWheel(90);
  engine->runFor(0.5);
  EXPECT_TRUE(r->takeFirstSteerInput);
  EXPECT_NEAR(r->angle, 90, 1);
  // 90 on the wheel: sideways out of the held pawn's frame, at the drive × the physics step.
  const Vector3 v = flat(r->m_Rigidbody->velocity());
  EXPECT_NEAR(v.magnitude(), 500 * Time::fixedDeltaTime(), 0.2f);
  EXPECT_LT(v.x, -9) << "the pawn faces -z, so its frame's +x is world -x";
  EXPECT_GT(Vector3::Dot(r->thisCar->transform().forward(), v.normalized()), 0.9f) << "the model looks the way it goes";
  EXPECT_NEAR(Mathf::DeltaAngle(r->transform().eulerAngles().y, 180), 0, 0.5f) << "the pawn itself stays at 180";
  // Let go: physics carries it on and the model keeps its turn.
  letGo();
  const Vector3 was = flat(r->m_Rigidbody->velocity());
  engine->runFor(0.2);
  EXPECT_GT(Vector3::Dot(flat(r->m_Rigidbody->velocity()).normalized(), was.normalized()), 0.99f);
}

TEST_F(RacerTest, OnlyTheRacerSeatsSteerAndEveryRacerIsHeldAtItsHeight) {
  RacingController* other = racer("Car_", 1);
  other->defaultY = 0.5f;
  engine->step(1);
  other->transform().setPosition({0, 3, 0});
  holdWheel(60);
  engine->runFor(0.3);
  EXPECT_FALSE(other->takeFirstSteerInput);
  EXPECT_LT(flat(other->m_Rigidbody->velocity()).magnitude(), 0.01f);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 1e-4f);
}

TEST_F(RacerTest, ALapIsSixCheckpointsInOrderThenTheLineAndCountsOnce) {
  match(2, true);
  RacingController* r = racer();
  engine->step(1);
  for (const char* n : {"CheckPoint_1", "CheckPoint_3", "CheckPoint_2", "CheckPoint_3"}) r->OnTriggerEnter(gate(n));
  EXPECT_EQ(r->checkPoints, (std::vector<bool>{true, true, true, false, false, false}));
  r->OnTriggerEnter(gate("FinishLine"));
  EXPECT_EQ(gc->racing1_Score, 0) << "three of six";
  for (const char* n : {"CheckPoint_4", "CheckPoint_5", "CheckPoint_6", "FinishLine", "FinishLine"})
    r->OnTriggerEnter(gate(n));
  EXPECT_EQ(gc->racing1_Score, 1);
  EXPECT_EQ(r->checkPoints, std::vector<bool>(6, false));
  // Leaving the arena puts it out, without the tutorial's callback.
  r->OnTriggerExit(gate("ColSphere"));
  EXPECT_FALSE(r->sumoActive);
}

}  // namespace
