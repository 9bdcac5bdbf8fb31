// The Street traffic on its own: six lanes of cars named "car_Body", each lane's travel time
// between its two bounds whichever order they come in, the cars' timing and heading, and the
// soundscape that only the effects setting silences; a lane the scene left without its spawn point.
#include <map>
#include <set>

#include "engine/media/audio.h"
#include "game/core/prefs_keys.h"
#include "game/minigames/joystick/car_roam_street.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using eng::Vector3;
using game::joystick::carRoamStreet;

// Runs the Street traffic component by itself on six made spawn points with silent clips, and
// checks travel times, headings, car lifetimes and sounds. Each test calls traffic(), may change
// the bounds or the spawn points, and only then lets the engine run. Cars are recognised by their
// name and told apart by x, which laneOf turns back into a lane number, so this works only while a
// car keeps to its lane.
class StreetTrafficTest : public fixtures::EngineTest {
 protected:
  // The traffic with its spawn points across x and a plain car template.
  carRoamStreet* traffic() {
    eng::GameObject* g = make("StreetTraffic");
    auto* roam = g->AddComponent<carRoamStreet>();
    roam->s1 = g->AddComponent<eng::AudioSource>();
    roam->s1->playOnAwake = false;
    // The samples are all zero; the tests count plays by the clip's name and never listen to the
    // sound.
    roam->engineSound1 = std::make_shared<eng::AudioClip>("swell", std::vector<float>(100, 0.0f), 100);
    roam->hornSounds = {std::make_shared<eng::AudioClip>("horn", std::vector<float>(10, 0.0f), 100)};
    for (int lane = 1; lane <= 6; ++lane) {
      eng::GameObject* p = make("Spawn", g);
      // Lanes lie 10 apart in x; odd ones start at z -100 and even ones at 100, so a trip is 200
      // long. Lane 3, for example, starts at x 30, z -100.
      p->transform().setPosition({10.0f * lane, 0, lane % 2 == 1 ? -100.0f : 100.0f});
      roam->carSpawnPoints.emplace_back(p);
    }
    eng::GameObject* car = make("Car");
    // The template stays inactive, and its name differs from that of the cars on the road, so
    // cars() does not pick it up.
    car->SetActive(false);
    roam->cars_Lane.emplace_back(car);
    return roam;
  }
  // The cars on the road now, by lane (their x).
  static std::vector<eng::GameObject*> cars() {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
      if (t->gameObject().name == "car_Body") out.push_back(&t->gameObject());
    return out;
  }
  static int laneOf(const eng::GameObject& car) {
    // Rounding forgives a small drift: x 29.98 still gives lane 3.
    return static_cast<int>(std::lround(car.transform().position().x / 10));
  }
  size_t plays(const std::string& clip) { return engine->module<eng::AudioModule>().recorder()->playsOf(clip).size(); }
};

TEST_F(StreetTrafficTest, ATravelTimeLiesBetweenTheSmallerAndTheLargerBoundWhateverTheirOrder) {
  struct Bounds {
    int first, second;
  };
  // One pair the wrong way round, one in order, one equal, and one wide and reversed.
  for (Bounds b : {Bounds{14, 13}, Bounds{13, 14}, Bounds{12, 12}, Bounds{20, 9}}) {
    SCOPED_TRACE(std::to_string(b.first) + ", " + std::to_string(b.second));
    std::set<int> seen;
    // The widest pair has twelve possible values, 9 to 20, so 200 draws practically always hit
    // both ends. The set is sorted, so its first and last entries are the smallest and largest
    // drawn.
    for (int i = 0; i < 200; ++i) seen.insert(carRoamStreet::travelTime(b.first, b.second));
    EXPECT_EQ(*seen.begin(), std::min(b.first, b.second));
    EXPECT_EQ(*seen.rbegin(), std::max(b.first, b.second));
  }
}

TEST_F(StreetTrafficTest, EachLaneDrivesItsOwnWayAtTheSpeedOfItsOwnBounds) {
  carRoamStreet* roam = traffic();
  // Lanes 1 and 2 take 20 s, lane 3 takes 6, lane 4 pairs the first bound with the fourth
  // (6 to 20), lanes 5 and 6 take 8.
  roam->gitmeSuresi_1 = roam->gitmeSuresi_2 = 20;
  roam->gitmeSuresi_3 = roam->gitmeSuresi_4 = 6;
  roam->gitmeSuresi_5 = roam->gitmeSuresi_6 = 8;
  std::map<int, std::vector<float>> speeds;
  std::map<eng::GameObject*, Vector3> last;
  // The first cars come at 2 to 4 s and the shortest trip takes 6, so after 5 s every lane has a
  // car on its way.
  engine->runFor(5);
  for (eng::GameObject* c : cars()) last[c] = c->transform().position();
  engine->runFor(1);
  for (eng::GameObject* c : cars()) {
    // A car that appeared during the last second has no earlier position to measure from.
    if (!last.count(c)) continue;
    // The two positions are one second apart, so the difference is the speed in units a second.
    const Vector3 d = c->transform().position() - last[c];
    const int lane = laneOf(*c);
    EXPECT_NEAR(d.x, 0, 1e-4);
    speeds[lane].push_back(d.z);
    // Up the road facing up, down the road facing down, all the way.
    EXPECT_NEAR(c->transform().eulerAngles().y, lane % 2 == 1 ? 180 : 0, 0.5) << lane;
  }
  ASSERT_EQ(speeds.size(), 6u);
  auto near = [](float v, float want) { return std::fabs(v - want) < 0.6f; };
  // 200 units in 20 s is 10 a second; even lanes drive towards negative z and so get the minus
  // sign.
  for (float v : speeds[1]) EXPECT_TRUE(near(v, 200.0f / 20)) << v;
  for (float v : speeds[2]) EXPECT_TRUE(near(v, -200.0f / 20)) << v;
  for (float v : speeds[3]) EXPECT_TRUE(near(v, 200.0f / 6)) << v;
  // Lane 4 draws between 6 and 20 s, so its speed can lie anywhere from 10 to about 33.3 units a
  // second.
  for (float v : speeds[4]) EXPECT_TRUE(v < -200.0f / 20 + 0.6f && v > -200.0f / 6 - 0.6f) << v;
  for (float v : speeds[5]) EXPECT_TRUE(near(v, 200.0f / 8)) << v;
  for (float v : speeds[6]) EXPECT_TRUE(near(v, -200.0f / 8)) << v;
}

TEST_F(StreetTrafficTest, TheFirstCarsComeTwoToFourSecondsInAndEachGoesTwoSecondsAfterItsTrip) {
  carRoamStreet* roam = traffic();
  for (int* b : {&roam->gitmeSuresi_1, &roam->gitmeSuresi_2, &roam->gitmeSuresi_3, &roam->gitmeSuresi_4,
                 &roam->gitmeSuresi_5, &roam->gitmeSuresi_6})
    *b = 5;
  std::map<int, double> first;
  eng::Ref<eng::GameObject> watched;
  double watchedFrom = 0, watchedGone = 0;
  // The latest first car comes at 4 s and goes 7 s later, at 11 s, so 14 s are enough to see it
  // vanish.
  while (eng::Time::time() < 14) {
    engine->step(1);
    for (eng::GameObject* c : cars()) {
      // try_emplace keeps the earliest time of a lane and ignores the later sightings.
      first.try_emplace(laneOf(*c), eng::Time::time());
      // The second condition keeps the watch on one car: once it is gone the reference is empty
      // again, but watchedFrom is no longer 0.
      if (!watched && watchedFrom == 0) {
        watched = c;
        watchedFrom = eng::Time::time();
      }
    }
    if (watchedFrom > 0 && !watched && watchedGone == 0) watchedGone = eng::Time::time();
  }
  ASSERT_EQ(first.size(), 6u);
  for (auto [lane, t] : first) {
    EXPECT_GE(t, 2.0 - 0.02) << lane;
    EXPECT_LE(t, 4.0 + 0.05) << lane;
  }
  // With both bounds at 5 the trip takes exactly 5 s, and the car stays 2 s more.
  EXPECT_NEAR(watchedGone - watchedFrom, 5 + 2, 0.1);
}

TEST_F(StreetTrafficTest, ALaneWithoutItsSpawnPointIsLoggedOnceAndTheOthersDrive) {
  carRoamStreet* roam = traffic();
  // Keeps the spawn points of lanes 1 to 4 and leaves lanes 5 and 6 without any.
  roam->carSpawnPoints.resize(4);
  eng::Log::Capture log;
  engine->runFor(12);
  std::set<int> lanes;
  for (eng::GameObject* c : cars()) lanes.insert(laneOf(*c));
  EXPECT_EQ(lanes, (std::set<int>{1, 2, 3, 4}));
  // The run is long enough for a lane to send several cars, so an error for each attempt would
  // give more than two.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2) << "lanes 5 and 6, once each";
  EXPECT_TRUE(log.contains("lane 5 has no spawn point", eng::LogLevel::Error));
}

TEST_F(StreetTrafficTest, EffectsOffSilencesTheStreetButNotItsTraffic) {
  // In this setting 1 means that the effects are off and 0 that they are on.
  eng::Prefs::SetInt(key::effectToggleStatus, 1);
  traffic();
  engine->runFor(8);
  EXPECT_EQ(plays("swell"), 0u);
  EXPECT_EQ(plays("horn"), 0u);
  EXPECT_FALSE(cars().empty());
  // Switched while the street is running: the sounds have to return without the component being
  // made again.
  eng::Prefs::SetInt(key::effectToggleStatus, 0);
  engine->runFor(8);
  EXPECT_GT(plays("swell"), 0u);
  EXPECT_GT(plays("horn"), 0u);
}

}  // namespace
