// Two ambient cars of a scene: each drives 130 units along world z, turns about, waits a
// moment and drives back, forever, hooting with a flash of its lights at every trip's start.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/tween.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game::joystick {

class carRoam : public eng::Behaviour {
  ENG_COMPONENT(carRoam)

 public:
  eng::Ref<eng::GameObject> arac1, arac2;
  eng::Ref<eng::GameObject> carLight_1, carLight_2;
  bool yon1 = true, yon2 = true;       // direction of the next trip
  int gitmeSuresi_1 = 5, gitmeSuresi_2 = 8;  // a trip lasts a whole number of seconds from 5 up to 8
  eng::Ref<eng::AudioSource> s1, s2;
  std::shared_ptr<eng::AudioClip> engineSound1, engineSound2;
  std::vector<std::shared_ptr<eng::AudioClip>> hornSounds;
  eng::TweenHandle arac1PosTween, arac1RotTween, arac2PosTween, arac2RotTween;
  eng::TweenHandle engineSoundVolTween_1, engineSoundVolTween_2;

  static void registerMethods(eng::MethodTable& m);

  // ---- the trips ----
  eng::Routine arac1YurumeNum();
  eng::Routine arac2YurumeNum();
  // ---- the horns ----
  void playHornRandom();
  void playHornRandom2();
  eng::Routine playHornRandomNum();
  eng::Routine playHornRandomNum2();

  void Start() override;

  // How far a trip goes along z.
  static constexpr float kTrip = 130;

 private:
  struct Car;
  Car car(int which);
  eng::Routine trip(int which);
  eng::Routine horn(int which);
};

}  // namespace game::joystick
