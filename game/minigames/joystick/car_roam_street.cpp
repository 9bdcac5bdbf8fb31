/*
 * Feeds six lanes with cloned cars and loops a street sound beside them. Start launches the sound
 * loop and one routine per lane; the lane routines share laneRun, which waits, has spawnCar send a
 * car off and starts the same routine again by name. kLanes holds what differs between lanes, and
 * lane n uses entry n - 1 there, in carSpawnPoints and in reported_. A spawned car needs no
 * further care, as its tween and its timed destruction are set up at once.
 */
#include "game/minigames/joystick/car_roam_street.h"

#include <algorithm>
#include <string>

#include "engine/media/audio.h"
#include "game/minigames/common/pawn.h"

namespace game::joystick {

namespace {

// ---- the lanes: odd lanes drive up the road (+z), even lanes down it ----
struct Lane {
  const char* routine;
  float yaw;     // degrees about y at the spawn
  float travel;  // along world z
  // Pointers to members rather than values, so a changed bound counts from the next spawn.
  int carRoamStreet::*first;
  int carRoamStreet::*second;
};
using C = carRoamStreet;
constexpr float kTravel = 200;
// Lane 4 pairs the first lane's bound with its own.
constexpr std::array<Lane, 6> kLanes = {{
    {"lane_1_Spawner", 180, kTravel, &C::gitmeSuresi_1, &C::gitmeSuresi_2},
    {"lane_2_Spawner", 0, -kTravel, &C::gitmeSuresi_1, &C::gitmeSuresi_2},
    {"lane_3_Spawner", 180, kTravel, &C::gitmeSuresi_3, &C::gitmeSuresi_4},
    {"lane_4_Spawner", 0, -kTravel, &C::gitmeSuresi_1, &C::gitmeSuresi_4},
    {"lane_5_Spawner", 180, kTravel, &C::gitmeSuresi_5, &C::gitmeSuresi_6},
    {"lane_6_Spawner", 0, -kTravel, &C::gitmeSuresi_5, &C::gitmeSuresi_6},
}};
constexpr float kLingers = 2;  // a car stays this long after its trip
constexpr float kEngineSwellVolume = 0.2f;
constexpr float kEngineSwellFade = 15;

}  // namespace

void carRoamStreet::registerMethods(eng::MethodTable& m) {
  m.method("playHornRandom", &C::playHornRandom);
  m.routine("playHornRandomNum", &C::playHornRandomNum);
  m.routine("lane_1_Spawner", &C::lane_1_Spawner);
  m.routine("lane_2_Spawner", &C::lane_2_Spawner);
  m.routine("lane_3_Spawner", &C::lane_3_Spawner);
  m.routine("lane_4_Spawner", &C::lane_4_Spawner);
  m.routine("lane_5_Spawner", &C::lane_5_Spawner);
  m.routine("lane_6_Spawner", &C::lane_6_Spawner);
}

void carRoamStreet::Start() {
  playHornRandom();
  for (const Lane& l : kLanes) StartCoroutine(l.routine);
}

int carRoamStreet::travelTime(int first, int second) {
  const int lo = std::min(first, second);
  const int hi = std::max(first, second);
  // The integer Range excludes its upper bound, hence the + 1: lane 4's bounds 14 and 12 give 12,
  // 13 or 14.
  return eng::Random::Range(lo, hi + 1);
}

// ---- the lanes ----------------------------------------------------------------------------------------

eng::Routine carRoamStreet::laneRun(int lane) {
  // By default a lane's spawns are at least 2 + 1 = 3 seconds apart while its trip times differ by
  // at most 2, so a later car does not overtake an earlier one. Shorter waits or wider bounds can
  // break that.
  co_await eng::Wait(eng::Random::Range(timer_1, timer_2));
  spawnCar(lane);
  co_await eng::Wait(eng::Random::Range(1.0f, 1.05f));
  StartCoroutine(kLanes[static_cast<size_t>(lane - 1)].routine);
}

void carRoamStreet::spawnCar(int lane) {
  const size_t i = static_cast<size_t>(lane - 1);
  const Lane& l = kLanes[i];
  const int seconds = travelTime(this->*l.first, this->*l.second);
  const eng::GameObject* point = i < carSpawnPoints.size() ? carSpawnPoints[i].get() : nullptr;
  const int pick = eng::Random::Range(0, static_cast<int>(cars_Lane.size()));
  const eng::GameObject* tpl =
      pick < static_cast<int>(cars_Lane.size()) ? cars_Lane[static_cast<size_t>(pick)].get() : nullptr;
  // An empty list and an empty entry both end up here as null. The lane's loop goes on and tries
  // again at its next pass; just the log is held to one line per lane.
  if (!point || !tpl) {
    if (!reported_[i])
      eng::Log::error(eng::describe(*this) + ": lane " + std::to_string(lane) +
                      (point ? " has no car template to pick" : " has no spawn point"));
    reported_[i] = true;
    return;
  }
  const eng::Vector3 from = point->transform().position();
  eng::GameObject* car = eng::Instantiate(*tpl, from, eng::Quaternion::Euler({0, l.yaw, 0}));
  car->name = "car_Body";
  car->SetActive(true);
  eng::Tween::move(car->transform(), from + eng::Vector3{0, 0, l.travel}, static_cast<float>(seconds))
      .setEase(eng::Ease::Linear)
      .linkTo(*car);
  // The delay counts from the spawn, so it has to cover the trip as well: a 14-second trip removes
  // the car at 16.
  eng::Destroy(car, static_cast<float>(seconds) + kLingers);
}

// ---- the sound loop: an engine swell, then a horn ----------------------------------------------------------

void carRoamStreet::playHornRandom() { StartCoroutine("playHornRandomNum"); }

eng::Routine carRoamStreet::playHornRandomNum() {
  if (minigames::effectsOn() && s1) {
    // A pass lasts about 3 to 5.4 seconds, far less than the 15-second fade, so the old fade must
    // be stopped before the volume is raised.
    engineSoundVolTween_1.kill();
    s1->volume = kEngineSwellVolume;
    s1->PlayOneShot(engineSound1, kEngineSwellVolume);
    engineSoundVolTween_1 = eng::Tween::volume(*s1, 0, kEngineSwellFade).setEase(eng::Ease::OutCubic);
  }
  co_await eng::Wait(eng::Random::Range(1.5f, 2.5f));
  if (minigames::effectsOn() && s1 && !hornSounds.empty()) {
    const int pick = eng::Random::Range(0, static_cast<int>(hornSounds.size()));
    s1->PlayOneShot(hornSounds[static_cast<size_t>(pick)], eng::Random::Range(0.5f, 0.75f));
    co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  }
  co_await eng::Wait(eng::Random::Range(1.5f, 2.5f));
  // Restarted even with effects off or no source, so the sound returns once effects are on again.
  StartCoroutine("playHornRandomNum");
}

}  // namespace game::joystick
