/*
 * Moves a rescue figure from idle jumping, to hidden while carried, to walking after release.
 * Start launches a routine that restarts itself by name; rescueThis stops it, and rescuedThis
 * shows the figure again and sets the flag Update walks on.
 */
#include "game/minigames/joystick/steal_props.h"

#include "engine/media/animator.h"
#include "engine/media/renderers.h"

namespace game::joystick {

void rescueGuyController::registerMethods(eng::MethodTable& m) {
  m.method("rescueThis", &rescueGuyController::rescueThis);
  m.method("rescuedThis", &rescueGuyController::rescuedThis);
  m.routine("jumpAnimator", &rescueGuyController::jumpAnimator);
}

void rescueGuyController::Start() {
  a = GetComponentInChildren<eng::Animator>(true);
  StartCoroutine("jumpAnimator");
}

void rescueGuyController::Update() {
  // Scaled by frame time, this is one unit per second along the figure's own z axis.
  if (runFlag) transform().Translate(eng::Vector3{0, 0, eng::Time::deltaTime()});
}

eng::Routine rescueGuyController::jumpAnimator() {
  co_await eng::Wait(eng::Random::Range(0.5f, 2.5f));
  if (a) a->SetBool("Jump_b", true);
  co_await eng::Wait(eng::Random::Range(1.0f, 1.5f));
  if (a) a->SetBool("Jump_b", false);
  co_await eng::Wait(eng::Random::Range(1.5f, 4.0f));
  StartCoroutine("jumpAnimator");
}

void rescueGuyController::rescueThis() {
  StopCoroutine("jumpAnimator");
  // The stop can land mid-jump, and the routine's own reset of Jump_b would then never run.
  if (a) a->SetBool("Jump_b", false);
  show(false);
  eng::Log::info("e");
}

void rescueGuyController::rescuedThis(float z) {
  releasePoint = {kRescueReleaseX, kRescueReleaseY, z};
  transform().setPosition(releasePoint);
  show(true);
  if (a) a->SetFloat("Speed_f", 1);
  runFlag = true;
  eng::Log::info("e");
}

void rescueGuyController::show(bool on) {
  for (eng::Renderer* r : GetComponentsInChildren<eng::Renderer>(true)) r->setEnabled(on);
}

}  // namespace game::joystick
