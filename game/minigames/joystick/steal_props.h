// The props of the Steal family's variants: the firewood of Camping and the seed sources of
// Seed (markers the pawns set and the bots read), and the rescue figures of WreckedShip.
#pragma once

#include "engine/core/eng.h"

namespace eng {
class Animator;
}

namespace game::joystick {

// ---- markers: no behaviour of their own ----
// On every wood "FireWood_": set once a pawn has taken it.
class woodenController : public eng::Behaviour {
  ENG_COMPONENT(woodenController)
 public:
  bool isThisWoodenGrabbed = false;
  bool wantsFrameCalls() const override { return false; }
};

// On every seed source "SeedSource": set once it has been planted.
class seedSourceController : public eng::Behaviour {
  ENG_COMPONENT(seedSourceController)
 public:
  bool isThisSeedAlive = false;
  bool wantsFrameCalls() const override { return false; }
};

// ---- a rescue figure of WreckedShip ----
// Jumps now and then on the wreck; vanishes when a helicopter takes it aboard; once set down
// at the release point it walks away along its own forward direction for the rest of the scene.
class rescueGuyController : public eng::Behaviour {
  ENG_COMPONENT(rescueGuyController)
 public:
  eng::Ref<eng::Animator> a;  // "Jump_b", "Speed_f"
  eng::Vector3 releasePoint;
  bool runFlag = false;

  static void registerMethods(eng::MethodTable& m);

  // Taken aboard: the jumping stops and the figure is out of sight.
  void rescueThis();
  // Set down at the release point beside the boats, at the helicopter's depth z.
  void rescuedThis(float z);
  // Waits, jumps, lands, waits, and starts itself again.
  eng::Routine jumpAnimator();

  void Start() override;
  void Update() override;

 private:
  // The figure's look: the body with the jersey and everything else it wears.
  void show(bool on);
};

// Where a figure set down by a helicopter appears (x, y); z is the helicopter's.
inline constexpr float kRescueReleaseX = -119.1f;
inline constexpr float kRescueReleaseY = 26.3f;

}  // namespace game::joystick
