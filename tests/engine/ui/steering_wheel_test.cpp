// The on-screen steering wheel: held while a finger is on it, turned to the finger's way
// round its centre within its limit, back to straight when let go; keys turn it too.
#include <gtest/gtest.h>

#include "engine/ui/key_binding.h"
#include "engine/ui/steering_wheel.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;

namespace {

// Drives one steering wheel through the engine's input and checks its angle, which is 0 with the
// finger straight above the centre and grows clockwise. The frame helpers take UI units, send a
// pointer event and step once, so the wheel has reacted before the next check. Keys must reach the
// same held state and angles as a finger.
class SteeringWheelTest : public uitest::UITest {
 protected:
  UISteeringWheel* wheel(Vector2 at = {300, -150}) {
    GameObject* g = area("SteeringWheel", at, {200, 200});
    auto* w = g->AddComponent<UISteeringWheel>();
    w->maxAngle = 120;
    w->returnSpeed = 360;
    GameObject* rim = make("Rim", g);
    w->wheel = &rim->transform();
    return w;
  }
  void frameDown(Vector2 p) {
    engine->input().pointerDown(0, window(p));
    engine->step(1);
  }
  void frameMove(Vector2 p) {
    engine->input().pointerMove(0, window(p));
    engine->step(1);
  }
};

TEST_F(SteeringWheelTest, AFingerTurnsItWithinItsLimitAndItSpringsBack) {
  UISteeringWheel* w = wheel();
  engine->step(1);
  struct Case {
    Vector2 finger;  // from the centre
    float angle;
  };
  frameDown({300, -150 + 80});
  EXPECT_TRUE(w->isHeld());
  // The cases share one held wheel, so order matters: {5, -3} points to about 121 degrees, yet the
  // -90 of the case before stays. {30, -80} points to about 159 and stops at 120.
  for (const Case& c : {Case{{0, 80}, 0}, Case{{80, 0}, 90}, Case{{80, 80}, 45}, Case{{-80, 0}, -90},
                        Case{{5, -3}, -90},  // near the centre: the angle holds
                        Case{{30, -80}, 120}, Case{{-30, -80}, -120}}) {
    frameMove({300 + c.finger.x, -150 + c.finger.y});
    EXPECT_NEAR(w->angle(), c.angle, 0.5f) << c.finger.x << ", " << c.finger.y;
  }
  EXPECT_NEAR(w->wheel->localEulerAngles().z, 120, 0.5f) << "the rim turns against z";
  engine->input().pointerUp(0, window({270, -230}));
  engine->step(1);
  EXPECT_FALSE(w->isHeld());
  // 360 degrees a second back towards straight.
  const float before = w->angle();
  engine->step(6);
  // The angle is negative here, so returning to straight adds to it: 36 degrees in six frames at
  // 60 a second.
  EXPECT_NEAR(w->angle(), before + 360 * 6 * Time::unscaledDeltaTime(), 1);
  // Thirty frames allow 180 degrees, more than is left, so exactly 0 rules out overshooting.
  engine->step(30);
  EXPECT_EQ(w->angle(), 0);
}

TEST_F(SteeringWheelTest, WholeDegreesRoundDown) {
  UISteeringWheel* w = wheel({0, 0});
  engine->step(1);
  frameDown({0, 80});
  frameMove({80, 82});  // just under 45
  EXPECT_EQ(w->wholeDegrees(), static_cast<int>(std::floor(w->angle())));
  EXPECT_EQ(w->wholeDegrees(), 44);
  // The mirrored finger gives about -44.3, which floors to -45; a cast to int would give -44.
  frameMove({-80, 82});
  EXPECT_EQ(w->wholeDegrees(), -45);
}

TEST_F(SteeringWheelTest, AStickBindingTurnsItWithThePlayersKeys) {
  UISteeringWheel* w = wheel();
  auto* b = w->gameObject().AddComponent<KeyBinding>();
  b->kind = ControlKind::Stick;
  b->player = 1;
  engine->step(1);
  engine->input().keyDown(KeyCode::D);
  engine->step(2);
  EXPECT_TRUE(w->isHeld());
  EXPECT_NEAR(w->angle(), 90, 0.5f);
  // D alone points right, at 90; W with it makes the up-right diagonal, 45.
  engine->input().keyDown(KeyCode::W);
  engine->step(1);
  EXPECT_NEAR(w->angle(), 45, 0.5f);
  engine->input().keyUp(KeyCode::D);
  engine->input().keyUp(KeyCode::W);
  engine->step(1);
  EXPECT_FALSE(w->isHeld());
}

}  // namespace
