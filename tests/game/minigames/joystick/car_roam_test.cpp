// The roaming cars: trips of whole seconds and 130 units, alternating ways and turns, the
// engine swell and the horn with its light, and effects switched off on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/media/audio.h"
#include "game/minigames/joystick/car_roam.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::carRoam;

namespace {

// Each test places the pair with roam() and then steps the engine itself, reading positions,
// lights and the clip counts from plays().
class CarRoamTest : public pawntest::PawnTest {
 protected:
  // Builds the two cars and hands them to one carRoam before the first engine step. Both lights
  // start inactive and the sources don't play on awake, so a light seen on or a clip counted later
  // comes from the roaming itself. There is a single horn clip, so a count of "horn" covers
  // whatever the horn picks.
  carRoam* roam(Vector3 first = {0, 0, 0}, Vector3 second = {20, 0, 0}) {
    carRoam* r = make("RoamingCars")->AddComponent<carRoam>();
    for (int i = 1; i <= 2; ++i) {
      GameObject* car = make("RoamCar_" + std::to_string(i));
      car->transform().setPosition(i == 1 ? first : second);
      GameObject* light = make("Lights", car);
      light->SetActive(false);
      auto* source = car->AddComponent<AudioSource>();
      source->playOnAwake = false;
      (i == 1 ? r->arac1 : r->arac2) = car;
      (i == 1 ? r->carLight_1 : r->carLight_2) = light;
      (i == 1 ? r->s1 : r->s2) = source;
      (i == 1 ? r->engineSound1 : r->engineSound2) = clip("engine" + std::to_string(i), 1);
    }
    r->hornSounds = {clip("horn")};
    return r;
  }
};

// Car 1 starts 3 units up, so the last check on y shows that it was brought down to 0.
TEST_F(CarRoamTest, TripsLastWholeSecondsCover130AndAlternate) {
  Time::setTimeScale(1);
  carRoam* r = roam({0, 3, 0});
  // Watch car 1's z: each trip is a straight run between two resting ends 130 apart.
  std::vector<float> ends;
  // Whole lengths in seconds, without duplicates; the rounding absorbs the frame or so by which a
  // start or stop is noticed late.
  std::set<int> lengths;
  float last = r->arac1->transform().position().z;
  bool moving = false;
  float startedAt = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    engine->step(1);
    const float z = r->arac1->transform().position().z;
    // Even a trip of 7 s averages over 18 units a second, so a change of 1e-4 in one frame cleanly
    // parts driving from resting.
    const bool now = std::fabs(z - last) > 1e-4f;
    if (now && !moving) startedAt = Time::time();
    // A trip is recorded on the first frame without movement, when z already rests at its end.
    if (!now && moving) {
      ends.push_back(z);
      lengths.insert(static_cast<int>(std::lround(Time::time() - startedAt)));
    }
    moving = now;
    last = z;
  }
  // Four ends give at least one full way out and back twice: about -130, 0, -130, 0.
  ASSERT_GE(ends.size(), 4u);
  EXPECT_NEAR(ends[0], -130, 0.5f) << "car 1 goes towards -z first";
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(std::fabs(ends[i] - ends[i - 1]), 130, 0.5f);
  EXPECT_NEAR(ends[1], 0, 0.5f) << "and comes back";
  for (int l : lengths) EXPECT_TRUE(l >= 5 && l <= 7) << l;
  EXPECT_NEAR(r->arac1->transform().position().y, 0, 1e-3f) << "brought to the ground";
}

TEST_F(CarRoamTest, TheSecondCarStartsTheOtherWayAndTurnsAfterEachTrip) {
  Time::setTimeScale(1);
  carRoam* r = roam();
  engine->runFor(2.5);
  const float z0 = r->arac2->transform().position().z;
  engine->runFor(3);
  EXPECT_GT(r->arac2->transform().position().z, z0) << "car 2 goes towards +z first";
  // After its trip and the one-second turn it faces 180.
  ASSERT_TRUE([&] {
    // Waits up to 12 s of frames for the far end and stops at the first frame within 0.01 of 130,
    // so the turn is timed from arrival.
    for (int i = 0; i < 60 * 12; ++i) {
      engine->step(1);
      if (std::fabs(r->arac2->transform().position().z - 130) < 0.01f) return true;
    }
    return false;
  }());
  // A tenth of a second more than the turn takes.
  engine->runFor(1.1);
  // DeltaAngle wraps round, so 179 and -179 degrees both count as one degree off.
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(r->arac2->transform().eulerAngles().y, 180)), 0, 1);
}

TEST_F(CarRoamTest, TheHornFlashesTheLightUnlessEffectsGoOffMeanwhile) {
  Time::setTimeScale(1);
  carRoam* r = roam();
  bool lit = false;
  // The light is read after every frame and remembered, since it may be off again by the end of
  // the five seconds.
  for (int i = 0; i < 60 * 5; ++i) {
    engine->step(1);
    lit = lit || r->carLight_1->activeSelf();
  }
  EXPECT_TRUE(lit);
  EXPECT_GE(plays("engine1"), 1u);
  EXPECT_GE(plays("horn"), 1u);
  // The next trip's swell plays, then effects go off before its horn.
  Destroy(r->gameObject());
  // The cars are objects of their own, not children of the roamer, so they must go separately;
  // otherwise the second roam() would share the scene with the old pair.
  for (int i = 1; i <= 2; ++i) Destroy(*GameObject::Find("RoamCar_" + std::to_string(i)));
  engine->step(1);
  // Clears the earlier plays, so the next "engine1" can only come from the new pair.
  audio().clear();
  carRoam* quiet = roam();
  engine->step(1);
  bool swelled = false;
  // Stops at the first frame that has the swell, which puts the change of the setting between the
  // swell and the horn.
  for (int i = 0; i < 60 * 3 && !swelled; ++i) {
    engine->step(1);
    swelled = plays("engine1") > 0;
  }
  ASSERT_TRUE(swelled);
  Prefs::SetInt(key::effectToggleStatus, 1);
  lit = false;
  for (int i = 0; i < 60 * 3; ++i) {
    engine->step(1);
    lit = lit || quiet->carLight_1->activeSelf();
  }
  EXPECT_FALSE(lit);
  EXPECT_EQ(plays("horn"), 0u);
}

}  // namespace
