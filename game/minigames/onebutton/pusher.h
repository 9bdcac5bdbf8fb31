// What the PushCars pusher and the Reflex striker share: the stop timer that halts the pawn
// soon after the last press, the physics step with its speed cap and friction material, the
// contacts with the muscle cars, the winner's jumps, and a score clip that sounds whatever
// the effects setting. The character is placed in the scene, not copied at the start.
#pragma once

#include <memory>
#include <string_view>

#include "game/minigames/common/pawn.h"

namespace eng {
class BoxCollider;
class PhysicMaterial;
}

namespace game::onebutton {

// The cars a pusher recognises, whichever player's they are.
bool isMuscleCar(std::string_view name);

class Pusher : public minigames::PawnFrame {
 public:
  std::shared_ptr<eng::PhysicMaterial> pm;  // on the pawn's box while its button is up
  float pushTimeFactor = 0.4f;              // seconds after the last press the pawn stops
  float lastHitSoundPlayed2 = 0;            // last car-contact sound

  static void registerMethods(eng::MethodTable& m);

  // ---- sounds and the winner ----
  // The score clip at full volume, also with sound effects off.
  void scoreSumo() override;
  // One step sound per press while the button is held, at most every 0.1 s.
  eng::Routine TankMoveSound() override;
  void winAnimationPlay();
  // ---- the stop timer, restarted by every press ----
  eng::Routine checkSpammerFalse();

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionExit(const eng::Collision& c) override;
  // No ring and no stop flags here: the cars report the finish themselves.
  void OnTriggerEnter(eng::Collider&) override {}
  void OnTriggerExit(eng::Collider&) override {}

 protected:
  void restartStopTimer();
  // The car-contact sound's volume.
  float carContactVolume_ = 0.35f;

 private:
  eng::Ref<eng::BoxCollider> box_;  // found on the first step, not on every one
};

// ---- tuning of the shared steps ----
inline constexpr float kPusherSpeedCap = 28;       // towards -x, while x is above the line below
inline constexpr float kPusherSpeedCapEnd = -125;
inline constexpr float kCarContactSoundGap = 0.5f;

}  // namespace game::onebutton
