// The ball: its speed limits, the midfield minimum speed and who touched it last.
#include "tests/game/soccer/soccer_fixture.h"

#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"
#include "game/soccer/match/power_ups.h"

namespace soccer_test {

// Tests the ball's rules in two ways. launch() places the ball, gives it a velocity and lets
// physics run, so the speed read afterwards has been through the limits. touch() hands a made-up
// collision straight to the ball's contact handler, so the contact rules need no real hit. The
// flags those rules use live on the ball, and tests set them directly or through earlier contacts,
// so the order of the steps matters.
class SoccerBall : public SoccerScene {
 protected:
  // Runs frames until at least one physics step has passed.
  void stepPhysics() {
    // Waits on the physics clock rather than counting frames, since a frame can pass without a
    // physics step.
    float t = eng::Time::fixedTime();
    runUntil([&] { return eng::Time::fixedTime() > t; }, 1);
  }
  void launch(eng::Vector3 pos, eng::Vector3 v) {
    putBall(pos);
    ballBody().setVelocity(v);
    stepPhysics();
  }
  // A contact of the ball with the named object, as the physics world reports it.
  void touch(const char* objectName) {
    eng::GameObject* g = eng::GameObject::Find(objectName);
    ASSERT_NE(g, nullptr) << objectName;
    eng::Collision c;
    c.other_ = g->GetComponent<eng::Collider>();
    c.otherObject_ = g;
    // Stops here before the ball's handler is given a null collider.
    ASSERT_NE(c.other_, nullptr) << objectName;
    ball().OnCollisionEnter(c);
  }
};

TEST_F(SoccerBall, SpeedLimitsCapRiseAndBothWaysAlongThePitch) {
  struct Case {
    eng::Vector3 v;
    float axisMin, axisMax;
    // Index into the velocity: 1 is y, up and down, and 2 is z, along the pitch.
    int axis;
  };
  // A step's gravity and drag move the result a little below the cap.
  const Case cases[] = {
      {{0, 20, 0}, 12.0f, 12.5f, 1},   {{0, -20, 0}, -20.6f, -19.6f, 1}, {{0, 0, -30}, -12.5f, -12.2f, 2},
      {{0, 0, 30}, 12.2f, 12.5f, 2},   {{0, 11, 0}, 10.5f, 11.0f, 1},
  };
  // A launch at 30 along the pitch must come back between 12.2 and 12.5 in either direction. A
  // rise at 20 is capped too, but a fall at 20 keeps its speed, and a rise at 11 is under the cap
  // and loses only a little.
  for (const Case& c : cases) {
    launch({0.23f, 7, 0}, c.v);
    float got = ballBody().velocity()[c.axis];
    EXPECT_GE(got, c.axisMin) << "launched " << c.v.y << "," << c.v.z;
    EXPECT_LE(got, c.axisMax) << "launched " << c.v.y << "," << c.v.z;
  }
}

TEST_F(SoccerBall, AMidfieldBallKeepsMovingTowardsAGoal) {
  struct Case {
    float z, vz;
    bool touched, grounded, sync;
    float expect;
  };
  // At midfield a speed of 2 is raised to 5.5 with its sign kept, and a ball at rest goes towards
  // positive z. At 4.5 or further from the centre, or with any one of the three flags off, the
  // speed stays 2.
  const Case cases[] = {
      {0, 2, true, true, true, 5.5f},     {0, -2, true, true, true, -5.5f},  {0, 0, true, true, true, 5.5f},
      {4.5f, 2, true, true, true, 2},     {-4.5f, 2, true, true, true, 2},   {-9, 2, true, true, true, 2},
      {0, 2, false, true, true, 2},       {0, 2, true, false, true, 2},      {0, 2, true, true, false, 2},
  };
  for (const Case& c : cases) {
    // The flag is the reverse of touched: it is true while the first kick is still to come.
    ball().ilkVurus = !c.touched;
    ball().topYereCarpti = c.grounded;
    ball().ballMinZSync = c.sync;
    launch({0.23f, 6, c.z}, {0, 0, c.vz});
    EXPECT_NEAR(ballBody().velocity().z, c.expect, 0.15f)
        << "z " << c.z << " vz " << c.vz << " touched " << c.touched << " grounded " << c.grounded;
  }
}

TEST_F(SoccerBall, TouchesRecordTheSideAndCountBlueTouches) {
  auto* pu = ball().GetComponent<game::soccer::powerUps_>();
  struct Step {
    const char* part;
    int count;
    const char* side;
  };
  // The steps build on each other: two blue touches count to 2, a red one resets to 0, the next
  // blue one starts again at 1, and the ground changes neither count nor side.
  const Step steps[] = {{"BluePlayer1UpperLeg_Left_jnt", 1, "blue"},
                        {"BluePlayer2LowerLeg_Left_jnt", 2, "blue"},
                        {"RedPlayer1LowerLeg_Left_jnt", 0, "red"},
                        {"BluePlayer2UpperLeg_Left_jnt", 1, "blue"},
                        {"Ground", 1, "blue"}};
  for (const Step& s : steps) {
    touch(s.part);
    EXPECT_EQ(ball().sektirmeSayac, s.count) << s.part;
    EXPECT_EQ(pu->lastHit, s.side) << s.part;
  }
  EXPECT_TRUE(ball().topYereCarpti);
  EXPECT_FLOAT_EQ(ballBody().mass(), ball().ballGamePlayMass);
}

TEST_F(SoccerBall, ARightLegTouchPausesTheMinimumSpeed) {
  touch("BluePlayer2LowerLeg_Right_jnt");
  EXPECT_FALSE(ball().ballMinZSync);
  runGame(0.25);
  EXPECT_TRUE(ball().ballMinZSync);
  // The left leg is the counterexample: the same kind of touch leaves the minimum speed on.
  touch("BluePlayer2LowerLeg_Left_jnt");
  EXPECT_TRUE(ball().ballMinZSync);
}

TEST_F(SoccerBall, AHardHeaderKnocksAPlayerOverOnlyAfterAnotherPlayerTouched) {
  // A head is "Head_jnt" on every player; the one of the red keeper answers here.
  eng::GameObject* redKeeper = eng::GameObject::Find("RedPlayer1");
  eng::Collider* head = redKeeper->transform().Find("Head_jnt")->gameObject().GetComponent<eng::Collider>();
  // Takes the keeper's own head collider instead of a name, because touch() looks objects up by
  // name and this one is not unique.
  auto header = [&](float vz) {
    ballBody().setVelocity({0, 0, vz});
    eng::Collision c;
    c.other_ = head;
    c.otherObject_ = &head->gameObject();
    ball().OnCollisionEnter(c);
  };
  struct Case {
    const char* before;  // the previous contact, or null for the first after a kick-off
    float vz;
    bool knocked;
  };
  // The limit lies just above 7 in either direction: 7 does not knock, -7.01 does. A speed of 12
  // still does nothing as the first contact or after the red keeper's own touch.
  const Case cases[] = {{nullptr, 12, false},
                        {"BluePlayer2LowerLeg_Left_jnt", 7, false},
                        {"BluePlayer2LowerLeg_Left_jnt", -7.01f, true},
                        {"RedPlayer1LowerLeg_Left_jnt", 12, false}};
  for (const Case& c : cases) {
    // Clears a knock from the previous case, which would otherwise still read as stunned.
    player("RedPlayer1").resetPlayerPhysicsValues();
    ball().ilkCarpis = c.before == nullptr;
    if (c.before) touch(c.before);
    ballBody().setIsKinematic(true);  // holds the set velocity out of the way of the step
    ballBody().setIsKinematic(false);
    header(c.vz);
    EXPECT_EQ(player("RedPlayer1").isStunnedKafaPunch, c.knocked) << (c.before ? c.before : "first") << " " << c.vz;
  }
}

TEST_F(SoccerBall, TheCrossbarRingsTwice) {
  // Drops sounds played earlier, so that the count covers this one contact.
  audio().clear();
  touch("Crossbar");
  EXPECT_EQ(audio().playsOf("soccerCrossbar").size(), 2u);
}

TEST_F(SoccerBall, TheKickOffBlinkHoldsTheBallForSevenWaits) {
  startOnePlayer();
  ASSERT_TRUE(runUntil([&] { return ballBody().isKinematic(); }, 1));
  double from = eng::Time::time();
  EXPECT_TRUE(ball().ilkVurus);
  EXPECT_FLOAT_EQ(ballBody().mass(), ball().ballStartMass);
  ASSERT_TRUE(runUntil([&] { return !ballBody().isKinematic(); }, 3));
  // Seven waits of 0.16 seconds make 1.12; the tolerance allows for the hold being noticed only at
  // frame steps.
  EXPECT_NEAR(eng::Time::time() - from, 1.12, 0.06);
  // The blinking must end with the ball visible.
  EXPECT_TRUE(ball().GetComponent<eng::MeshRenderer>()->enabled());
}

}  // namespace soccer_test
