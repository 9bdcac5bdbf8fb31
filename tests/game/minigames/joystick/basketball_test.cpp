// The basketballers: what a pick-up plays and shakes, the dribble loop and what ends it, the
// shot that rises from the hoop's release point, and the bots' forces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/device.h"
#include "tests/game/minigames/joystick/carry_fixture.h"

using namespace eng;
using carrytest::BasketballController;

namespace {

// Calls the pawn's collision and trigger handlers directly, then reads the result from scores,
// vibrations, recorded sounds and the thrown copy of the ball. The shot and the elimination both
// start from a carrier, so those tests let 0.2 s pass and pick up a ball first. Dribble sounds and
// vibrations are compared with counts taken just before the action, so earlier ones do not matter.
// Timers run on game time, and a wait written as x / 1.4 lasts x game seconds.
class BasketballTest : public carrytest::CarryTest {
 protected:
  BasketballController* ball(Vector3 at) { return takeable<BasketballController>(at); }
  size_t vibrations() { return engine->module<DeviceModule>().vibrations().size(); }
  // Picks up a ball as a steering seat 1.
  void pickUp(BasketballController* p) {
    auto* b = ball({0, 0, 20});
    engine->step(1);
    Prefs::SetInt(key::joysticks[0].isPressed, 1);
    p->OnCollisionEnter(touchBy(b->gameObject()));
  }
};

TEST_F(BasketballTest, APickUpShakesAndDribblesEachOnlyWhenSwitchedOn) {
  struct Case {
    int effects, haptics;
    size_t shakes;
    bool dribbles;
  };
  // Both settings are stored inverted: 0 is on and 1 is off. Effects at 1 silence the dribble but
  // leave the shake, and haptics at 1 do the reverse.
  for (Case c : {Case{0, 0, 1, true}, Case{1, 0, 1, false}, Case{0, 1, 0, true}}) {
    SCOPED_TRACE("effects " + std::to_string(c.effects) + ", haptics " + std::to_string(c.haptics));
    Prefs::SetInt(key::effectToggleStatus, c.effects);
    Prefs::SetInt(key::currentSelectedHaptic_Status, c.haptics);
    match(2, true);
    auto* p = player<BasketballController>(1);
    engine->runFor(0.2);
    const size_t shakes = vibrations(), pickUps = plays("dribble");
    pickUp(p);
    EXPECT_TRUE(p->isStealGotMoney);
    EXPECT_EQ(vibrations() - shakes, c.shakes);
    // The pick-up sound, then a bounce every 1.25 s of game time.
    engine->runFor(3.8 / 1.4);
    // In 3.8 game seconds the bounces fall at 1.25, 2.5 and 3.75, which with the pick-up sound
    // makes 4.
    EXPECT_EQ(plays("dribble") - pickUps, c.dribbles ? 4u : 0u);
    Destroy(p->gameObject());
    engine->step(1);
  }
}

TEST_F(BasketballTest, TheShotRisesFromTheZonesHoopAndEndsTheDribble) {
  match(2, true);
  auto* p = player<BasketballController>(1);
  engine->runFor(0.2);
  pickUp(p);
  stick(1, {1, 0});
  const size_t shakes = vibrations();
  p->OnTriggerStay(zone(1));  // Red's hoop, shot by Blue
  EXPECT_EQ(gc->basketball2_Score, 1);
  EXPECT_EQ(plays("shoot"), 1u);
  EXPECT_EQ(plays("basket"), 1u);
  EXPECT_EQ(vibrations() - shakes, 1u);
  engine->step(2);
  GameObject* shot = copyOf(1);
  ASSERT_TRUE(shot);
  const Vector3 v = shot->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.z, 0, 1e-4);
  // One fixed step of 0.02 s under a force of 125 on a mass of 10 gives 0.25.
  EXPECT_NEAR(v.y, 125 * 0.02f / 10, 0.01f) << "125 up, once, on the template's mass";
  EXPECT_NEAR(shot->transform().position().x, releasePoint(1)->transform().position().x, 1e-4);
  const size_t bounces = plays("dribble");
  // The two waits add up to 3.1 game seconds, so the checks fall on either side of the 3 s
  // lifetime.
  engine->runFor(2.9 / 1.4);
  EXPECT_TRUE(copyOf(1)) << "still rising or falling";
  EXPECT_EQ(plays("dribble"), bounces) << "the shot ended the dribble";
  engine->runFor(0.2 / 1.4);
  EXPECT_FALSE(copyOf(1)) << "gone 3 s after the shot";
}

TEST_F(BasketballTest, AnEliminatedCarrierStopsDribbling) {
  match(2, true);
  auto* p = player<BasketballController>(1);
  GameObject* court = make("ColSphere");
  auto* volume = court->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  engine->runFor(0.2);
  pickUp(p);
  // Just past the first bounce at 1.25, so the loop is known to be running before the exit has to
  // stop it.
  engine->runFor(1.3 / 1.4);
  const size_t bounces = plays("dribble");
  p->OnTriggerExit(*volume);
  EXPECT_FALSE(p->sumoActive);
  EXPECT_TRUE(p->isStealGotMoney) << "it keeps the ball it can no longer shoot";
  engine->runFor(5);
  EXPECT_EQ(plays("dribble"), bounces);
}

TEST_F(BasketballTest, BotsPushWithTheirLevelsForceAndPeopleKeepTheScenes) {
  struct Case {
    int level;
    float force;
  };
  // Level 5 is outside the known levels, so the bot keeps 10, the value the human also shows.
  for (Case c : {Case{0, 450}, Case{1, 500}, Case{2, 550}, Case{5, 10}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Prefs::SetInt(key::currentSelectedBots_Status, c.level);
    match(1, true);
    auto* human = player<BasketballController>(1);
    auto* bot = player<BasketballController>(4, {0, 0, 50});
    engine->step(1);
    bot->StartCoroutine("AI_");
    human->StartCoroutine("AI_");
    engine->runFor(1);
    EXPECT_FLOAT_EQ(bot->soccerPlayerForceFactor, c.force);
    EXPECT_FLOAT_EQ(human->soccerPlayerForceFactor, 10);
    Destroy(human->gameObject());
    Destroy(bot->gameObject());
    engine->step(1);
  }
}

}  // namespace
