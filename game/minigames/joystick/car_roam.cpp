/*
 * Runs both cars through one shared trip routine and one shared horn routine, with a row of
 * pointers into the component telling them whose members to use. Start launches the two trip loops
 * by name; a pass starts its car's horn alongside, slides the car, flips its flag, turns it and
 * starts itself again by name. The flag and the car's position are what one pass hands to the
 * next. Since the restart is a pass's last step, a loop ends for good once its car is gone.
 */
#include "game/minigames/joystick/car_roam.h"

#include "engine/media/audio.h"
#include "game/minigames/common/pawn.h"

namespace game::joystick {

using eng::Vector3;

// One car's row: its object, flag, moves, turns, horn and sound.
struct carRoam::Car {
  eng::Ref<eng::GameObject>* object;
  bool* flag;
  float moveWhenTrue;       // along z when the flag is true; the other way when false
  float yawWhenTrue;        // after the trip, when the inverted flag is true
  eng::Ease turnEase;
  const char* trip;         // the loop's routine name
  const char* horn;         // the horn's routine name
  eng::TweenHandle* posTween;
  eng::TweenHandle* rotTween;
  eng::Ref<eng::AudioSource>* source;
  std::shared_ptr<eng::AudioClip>* engine;
  eng::TweenHandle* fade;
  eng::Ref<eng::GameObject>* light;
};

carRoam::Car carRoam::car(int which) {
  if (which == 1)
    return {&arac1, &yon1, -kTrip, 180, eng::Ease::InOutBack, "arac1YurumeNum", "playHornRandomNum",
            &arac1PosTween, &arac1RotTween, &s1, &engineSound1, &engineSoundVolTween_1, &carLight_1};
  return {&arac2, &yon2, kTrip, 0, eng::Ease::Linear, "arac2YurumeNum", "playHornRandomNum2",
          &arac2PosTween, &arac2RotTween, &s2, &engineSound2, &engineSoundVolTween_2, &carLight_2};
}

void carRoam::registerMethods(eng::MethodTable& m) {
  m.method("playHornRandom", &carRoam::playHornRandom).method("playHornRandom2", &carRoam::playHornRandom2);
  m.routine("arac1YurumeNum", &carRoam::arac1YurumeNum)
      .routine("arac2YurumeNum", &carRoam::arac2YurumeNum)
      .routine("playHornRandomNum", &carRoam::playHornRandomNum)
      .routine("playHornRandomNum2", &carRoam::playHornRandomNum2);
}

void carRoam::Start() {
  StartCoroutine("arac1YurumeNum");
  StartCoroutine("arac2YurumeNum");
}

eng::Routine carRoam::arac1YurumeNum() { return trip(1); }
eng::Routine carRoam::arac2YurumeNum() { return trip(2); }
void carRoam::playHornRandom() { StartCoroutine("playHornRandomNum"); }
void carRoam::playHornRandom2() { StartCoroutine("playHornRandomNum2"); }
eng::Routine carRoam::playHornRandomNum() { return horn(1); }
eng::Routine carRoam::playHornRandomNum2() { return horn(2); }

eng::Routine carRoam::trip(int which) {
  const Car c = car(which);
  co_await eng::Wait(eng::Random::Range(0.0f, 2.0f));
  // The integer Range leaves out its upper bound, so the defaults 5 and 8 give 5, 6 or 7 seconds.
  const int seconds = eng::Random::Range(gitmeSuresi_1, gitmeSuresi_2);
  StartCoroutine(c.horn);
  if (!*c.object) co_return;
  eng::Transform& t = (*c.object)->transform();
  // Every trip starts where the car stands, and ends on the ground.
  const Vector3 p = t.position();
  const float dz = *c.flag ? c.moveWhenTrue : -c.moveWhenTrue;
  *c.posTween = eng::Tween::move(t, {p.x, 0, p.z + dz}, static_cast<float>(seconds))
                    .setEase(eng::Ease::Linear)
                    .linkTo(**c.object);
  *c.flag = !*c.flag;
  co_await eng::Wait(seconds);
  // The car may have been destroyed during the wait, and t refers to its transform, so check again
  // before the turn.
  if (!*c.object) co_return;
  // The flag was flipped above and now stands for the next trip. Car 1 starts with true: it moves
  // by -130, the flag turns false, and the yaw becomes 180 - 180 = 0 for the way back.
  const float yaw = *c.flag ? c.yawWhenTrue : 180 - c.yawWhenTrue;
  *c.rotTween = eng::Tween::rotate(t, {0, yaw, 0}, 1).setEase(c.turnEase).linkTo(**c.object);
  StartCoroutine(c.trip);
}

eng::Routine carRoam::horn(int which) {
  const Car c = car(which);
  eng::AudioSource* source = c.source->get();
  if (minigames::effectsOn() && source) {
    // By default a pass takes at most 2 + 7 = 9 seconds, so the last 15-second fade is still
    // running here and would keep pulling the volume down if it were not stopped.
    c.fade->kill();
    source->volume = 0.25f;
    if (*c.engine) source->PlayOneShot(*c.engine, 0.3f);
    // Decelerating with the third power: 1 − (1 − t)³.
    *c.fade = eng::Tween::volume(*source, 0, 15).setEase(eng::Ease::OutCubic);
  }
  co_await eng::Wait(eng::Random::Range(1.5f, 2.5f));
  // This exit comes before the light goes on, so switching effects off during the wait does not
  // leave it lit.
  if (!minigames::effectsOn()) co_return;
  if (*c.light) (*c.light)->SetActive(true);
  if (source && !hornSounds.empty()) {
    const auto& clip = hornSounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(hornSounds.size())))];
    source->PlayOneShot(clip, eng::Random::Range(0.5f, 0.75f));
  }
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  if (*c.light) (*c.light)->SetActive(false);
}

}  // namespace game::joystick
