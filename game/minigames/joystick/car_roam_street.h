// The Street game's traffic: six lanes of cars named "car_Body" crossing the road, each lane on
// its own timer, and a looping street soundscape of an engine swell and a random horn. It runs
// from the scene start to its unload and never looks at the match.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/tween.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game::joystick {

class carRoamStreet : public eng::Behaviour {
  ENG_COMPONENT(carRoamStreet)

 public:
  // ---- editor values ----
  std::vector<eng::Ref<eng::GameObject>> carSpawnPoints;           // lanes 1 to 6, positions only
  std::vector<eng::Ref<eng::GameObject>> cars_Lane;                // templates every lane picks from
  int gitmeSuresi_1 = 14, gitmeSuresi_2 = 13, gitmeSuresi_3 = 13;  // travel-time bounds, s
  int gitmeSuresi_4 = 12, gitmeSuresi_5 = 11, gitmeSuresi_6 = 10;
  float timer_1 = 2, timer_2 = 4;  // bounds of the wait before each spawn
  eng::Ref<eng::AudioSource> s1;
  std::shared_ptr<eng::AudioClip> engineSound1;
  std::vector<std::shared_ptr<eng::AudioClip>> hornSounds;
  eng::TweenHandle engineSoundVolTween_1;

  static void registerMethods(eng::MethodTable& m);

  // ---- the sound loop ----
  void playHornRandom();
  eng::Routine playHornRandomNum();
  // ---- the lanes, each restarting itself by its name ----
  eng::Routine lane_1_Spawner() { return laneRun(1); }
  eng::Routine lane_2_Spawner() { return laneRun(2); }
  eng::Routine lane_3_Spawner() { return laneRun(3); }
  eng::Routine lane_4_Spawner() { return laneRun(4); }
  eng::Routine lane_5_Spawner() { return laneRun(5); }
  eng::Routine lane_6_Spawner() { return laneRun(6); }

  // A lane's travel time: a whole number of seconds between the smaller and the larger of its
  // two bounds, both included, whichever order they are given in.
  static int travelTime(int first, int second);

  void Start() override;

 private:
  eng::Routine laneRun(int lane);
  // One car for the lane: cloned, named, sent off and destroyed after its trip.
  void spawnCar(int lane);
  // Logged once per lane when its spawn point or the templates are missing.
  std::array<bool, 6> reported_{};
};

}  // namespace game::joystick
