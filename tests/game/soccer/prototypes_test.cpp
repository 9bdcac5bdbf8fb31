// The two-dimensional prototypes: the slowing zones, the bumpers, the kicker's jump and the
// puncher's rest after a punch.
#include <gtest/gtest.h>

#include <memory>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/physics/physics2d.h"
#include "game/soccer/match/prototypes2d.h"
#include "game/soccer/match/soccer_common.h"

namespace {

using game::soccer::findOn;

// Loads the prototype scene and calls its trigger and collision handlers directly, so no test has
// to steer the ball into a zone or a bumper. The ball's body, Top, is looked up once and used by
// the enter and bump helpers. Time then passes frame by frame, and the tests read velocities and
// flags on either side of each waiting time. The seed is fixed, so random draws repeat from run to
// run.
class SoccerPrototypes : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineConfig cfg;
    cfg.seed = 3;
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    ASSERT_TRUE(engine->loadSceneNow("SoccerPrototypes"));
    engine->step(2);
    top = findOn<eng::Rigidbody2D>("Top");
    ASSERT_NE(top, nullptr);
  }
  void run(double seconds) {
    double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end) engine->step(1);
  }
  // The ball entering a zone, as the 2D world reports it.
  void enter(const char* zone, eng::Vector2 v) {
    // The speed is set anew before each entry, so an earlier slowing does not carry over into the
    // next check.
    top->setVelocity(v);
    findOn<game::soccer::areaEffector>(zone)->OnTriggerEnter2D(*top->gameObject().GetComponent<eng::Collider2D>());
  }
  void bump(const char* bumper) {
    // The contact is put together by hand from the ball's collider, body and object; no contact
    // points are filled in.
    eng::Collision2D c;
    c.other_ = top->gameObject().GetComponent<eng::Collider2D>();
    c.otherBody_ = top;
    c.otherObject_ = &top->gameObject();
    findOn<game::soccer::shooterShoot>(bumper)->OnCollisionEnter2D(c);
  }
  std::unique_ptr<eng::Engine> engine;
  eng::Rigidbody2D* top = nullptr;
};

TEST_F(SoccerPrototypes, AZoneLetsTheFirstEntryPassThenSlowsAtMostOnceASecond) {
  struct Entry {
    double after;
    float expect;
  };
  // First entry keeps its speed; then slowed; 0.5 s later kept; 1 s after the slowing slowed.
  const Entry entries[] = {{0, 3.6f}, {0.1, 1}, {0.5, 3.6f}, {0.6, 1}};
  for (const Entry& e : entries) {
    run(e.after);
    enter("areaEffectorRight", {3.6f, 0});
    EXPECT_NEAR(top->velocity().x, e.expect, 0.01f) << e.after;
  }
}

TEST_F(SoccerPrototypes, ABumperHitTwiceWithinASecondPushesOnce) {
  auto* b = findOn<game::soccer::shooterShoot>("shooterRight");
  bump("shooterRight");
  EXPECT_FALSE(b->canShoot);
  run(0.5);
  bump("shooterRight");
  // This is 1.1 s after the first hit but only 0.6 s after the second. If the second hit had
  // started a new wait, canShoot would still be false.
  run(0.6);
  EXPECT_TRUE(b->canShoot);
}

TEST_F(SoccerPrototypes, TheKickerJumpsOnlyFromTheGroundAndNotTwiceInATenth) {
  run(1.5);
  auto* kicker = findOn<game::soccer::PlayerController>("BluePlayer1");
  ASSERT_TRUE(kicker->leftOnGround || kicker->rightOnGround);
  kicker->KickHold();
  EXPECT_TRUE(kicker->jumpOnCD);
  kicker->KickRelease();
  // Long enough to leave the ground and for the tenth of a second to pass, so a flag set after the
  // next hold could only come from a second jump.
  run(0.3);
  EXPECT_FALSE(kicker->leftOnGround || kicker->rightOnGround);
  float vy = kicker->GetComponent<eng::Rigidbody2D>()->velocity().y;
  kicker->KickHold();  // in the air: the leg swings, no jump
  EXPECT_FALSE(kicker->jumpOnCD);
  EXPECT_NEAR(kicker->GetComponent<eng::Rigidbody2D>()->velocity().y, vy, 1e-4f);
}

TEST_F(SoccerPrototypes, APunchedPuncherRestsForOneToThreeSeconds) {
  auto* p = findOn<game::soccer::PlayerScript>("Puncher");
  p->PunchArrived();
  EXPECT_TRUE(p->sleepOnGraund);
  // The rest is drawn between one and three seconds, so only the outside is tested: still down at
  // 0.9 s, up again by 3.2 s.
  run(0.9);
  EXPECT_TRUE(p->sleepOnGraund);
  run(2.3);
  EXPECT_FALSE(p->sleepOnGraund);
}

}  // namespace
