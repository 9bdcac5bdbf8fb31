// The PushCars pusher: one shove per tap and a dead stop soon after the last, the speed cap
// and the grip of the physics step, the car contacts, the bots' waits, the developer keys and
// the sounds that play whatever the effects setting.
#include <cmath>

#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "game/minigames/onebutton/push_cars_controller.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using game::onebutton::PushCarsController;
using matchtest::MatchTest;

// Fixture for the pusher tests. Each test starts a match, reaches a pusher by its seat number,
// counted from 1, and drives it through moveTank (button down) and stopTank (button up).
class PushCarsTest : public MatchTest {
 protected:
  GameController& startPushCars(int players = 4, bool devKeys = false) {
    return startAfterMenu({"PushCars", players}, devKeys);
  }
  PushCarsController& pusher(int seat) { return pawnAs<PushCarsController>(PawnFamily::Push, seat); }
  // The button is held across two steps, so the physics sees it down before the release. Those
  // steps use up match time, which callers keeping a fixed rhythm must subtract.
  void tap(PushCarsController& p) {
    p.moveTank();
    engine->step(2);
    p.stopTank();
  }
};

TEST_F(PushCarsTest, TapsKeepThePusherGoingAndItStopsDeadAfterTheLast) {
  startPushCars();
  untilGo();
  PushCarsController& p = pusher(1);
  const float from = p.transform().position().x;
  for (int i = 0; i < 10; ++i) {
    tap(p);
    // The tap has already used two fixed steps, so each round lasts 0.2 s in all.
    runFor(0.2 - 2 * eng::Time::fixedDeltaTime());
    // The track runs towards negative x, so forward motion is a negative velocity.
    EXPECT_LT(p.m_Rigidbody->velocity().x, -0.5f) << "still moving after tap " << i + 1;
  }
  EXPECT_LT(p.transform().position().x, from - 15) << "ten shoves carry it and the car well up the track";
  EXPECT_FLOAT_EQ(p.a->GetFloat("Speed_f"), 0.6f);
  // The last round ran 0.2 s from its press, so the checks below come 0.45 s after that press.
  runFor(0.45 - 0.2);
  EXPECT_NEAR(p.m_Rigidbody->velocity().magnitude(), 0, 0.3f);
  EXPECT_FLOAT_EQ(p.a->GetFloat("Speed_f"), 0);
}

// A start position on the track and whether the cap should apply there.
struct CapCase {
  float x;
  bool capped;
};

TEST_F(PushCarsTest, TheSpeedCapHoldsOnlyBeforeItsLine) {
  for (CapCase c : {CapCase{-50, true}, CapCase{-130, false}}) {
    SCOPED_TRACE(c.x);
    startPushCars();
    untilGo();
    PushCarsController& p = pusher(3);
    p.transform().setPosition({c.x, 0.02f, p.transform().position().z});
    // 45 is well above the cap, so a single step tells the cases apart: at x = -50 it is cut to
    // about 28, at x = -130 it stays above 38.
    p.m_Rigidbody->setVelocity({-45, 0, 0});
    engine->step(1);
    const float speed = -p.m_Rigidbody->velocity().x;
    if (c.capped) {
      EXPECT_NEAR(speed, 28, 2);
    } else {
      EXPECT_GT(speed, 38);
    }
  }
}

TEST_F(PushCarsTest, ThePusherGripsOnlyWhileItsButtonIsUp) {
  startPushCars();
  engine->step(2);
  PushCarsController& p = pusher(2);
  auto* box = p.GetComponent<eng::BoxCollider>();
  EXPECT_EQ(box->sharedMaterial(), p.pm);
  p.moveTank();
  EXPECT_FALSE(p.rotateAvailable);
  // The flag changes inside moveTank itself, but the collider's material is only checked after the
  // physics has stepped.
  engine->step(2);
  EXPECT_EQ(box->sharedMaterial(), nullptr);
  p.stopTank();
  engine->step(2);
  EXPECT_EQ(box->sharedMaterial(), p.pm);
}

TEST_F(PushCarsTest, TouchingACarSoundsAtMostTwiceASecondAndLettingGoHalvesItsSpeed) {
  startPushCars();
  untilGo();
  PushCarsController& p = pusher(4);
  eng::GameObject& car = *p.thisPushCar;
  auto* carBody = car.GetComponent<eng::Rigidbody>();
  const int before = playsOf("punchSound1");
  // Backs off a little and runs into the car again.
  auto touch = [&] {
    // The pusher is put 5 units behind the car. At 8 units/s it covers up to 2 units in 0.25 s,
    // enough to close to the 3.5 used for contact below.
    p.transform().setPosition(car.transform().position() + eng::Vector3{5, 0, 0});
    p.m_Rigidbody->setVelocity({-8, 0, 0});
    runFor(0.25);
  };
  touch();
  EXPECT_EQ(playsOf("punchSound1"), before + 1);
  touch();
  EXPECT_EQ(playsOf("punchSound1"), before + 1) << "the second touch came too soon";
  // Touches start at 0 s, 0.25 s and, after this wait, 0.8 s, so the third is more than half a
  // second after the one that sounded.
  runFor(0.3);
  touch();
  EXPECT_EQ(playsOf("punchSound1"), before + 2);
  // Pushed along, then let go: the car loses half its speed at once.
  p.transform().setPosition(car.transform().position() + eng::Vector3{3.5f, 0, 0});
  // Equal speeds keep the pair together for a step; moving the pusher 6 units back then ends the
  // contact, and the car drops from 10 to about 5.
  carBody->setVelocity({-10, 0, 0});
  p.m_Rigidbody->setVelocity({-10, 0, 0});
  engine->step(1);
  p.transform().setPosition(p.transform().position() + eng::Vector3{6, 0, 0});
  p.m_Rigidbody->setVelocity(eng::Vector3::zero());
  engine->step(1);
  EXPECT_NEAR(-carBody->velocity().x, 5, 0.6);
}

TEST_F(PushCarsTest, TheStartAndFinishCueSoundsWithEffectsOffAndNothingElseDoes) {
  startPushCars();
  // 1 turns effects off. It is set before "GO" so that the starting cue plays under it.
  engine->prefs().setInt(key::effectToggleStatus, 1);
  untilGo();
  EXPECT_EQ(playsOf("scoreSumoSound"), 1) << "the cue at \"GO\"";
  for (int i = 0; i < 4; ++i) {
    tap(pusher(1));
    runFor(0.15);
  }
  EXPECT_EQ(playsOf("sumoWalkSound"), 0);
  EXPECT_EQ(playsOf("punchSound1"), 0);
  engine->prefs().setInt(key::effectToggleStatus, 0);
  tap(pusher(1));
  EXPECT_EQ(playsOf("sumoWalkSound"), 1);
}

struct DevKeyCase {
  bool devKeys;
  eng::KeyCode key;
  int seat;
};

TEST_F(PushCarsTest, KeysBAndCPushTheFirstTwoPushersOnlyWithDeveloperKeys) {
  const DevKeyCase cases[] = {
      {true, eng::KeyCode::B, 1}, {true, eng::KeyCode::C, 2}, {false, eng::KeyCode::B, 1}, {false, eng::KeyCode::C, 2}};
  for (const DevKeyCase& c : cases) {
    SCOPED_TRACE(std::string("dev keys ") + (c.devKeys ? "on" : "off") + ", seat " + std::to_string(c.seat));
    startPushCars(4, c.devKeys);
    untilGo();
    engine->input().keyDown(c.key);
    engine->step(1);
    // A cleared rotateAvailable means the button is down, so it must be cleared exactly when
    // developer keys are on.
    EXPECT_EQ(!pusher(c.seat).rotateAvailable, c.devKeys);
    // 3 - seat swaps seats 1 and 2.
    EXPECT_TRUE(pusher(3 - c.seat).rotateAvailable) << "the other pusher is left alone";
    engine->input().keyUp(c.key);
    engine->step(1);
    EXPECT_TRUE(pusher(c.seat).rotateAvailable);
  }
}

TEST_F(PushCarsTest, BotsTapUntilTheMatchIsOverAndThenStop) {
  GameController& gc = startPushCars(1);
  untilGo();
  runFor(0.6);
  PushCarsController& bot = pusher(3);
  int presses = 0;
  bool was = bot.rotateAvailable;
  // Counts changes from up to down, so a held button counts once. Returning false keeps runUntil
  // going for its full 2 s.
  auto count = [&] {
    if (was && !bot.rotateAvailable) ++presses;
    was = bot.rotateAvailable;
    return false;
  };
  runUntil(count, 2);
  EXPECT_GE(presses, 5) << "a normal bot taps several times a second";
  EXPECT_TRUE(pusher(1).rotateAvailable) << "the human seat stays idle";
  gc.pushCarsGameOver = true;
  // Lets a tap already under way finish before the count restarts.
  runFor(0.5);
  presses = 0;
  runUntil(count, 2);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(bot.rotateAvailable) << "its last cycle let go";
}

}  // namespace
