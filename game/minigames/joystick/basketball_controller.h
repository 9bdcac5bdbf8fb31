// Basketball: players pick up the balls of a court by running into them, dribble them to the
// hoop zones and shoot them in, a point for the colour of each zone. The balls only roll;
// the carried ball is dribbled with a sound loop and the shot ball rises from the hoop.
#pragma once

#include <memory>
#include <vector>

#include "game/minigames/joystick/carry_pawn.h"

namespace game::joystick {

class BasketballController : public CarryPawn {
  ENG_COMPONENT(BasketballController)

 public:
  std::vector<eng::Ref<eng::GameObject>> BasketballBalls_;      // every ball at the start
  std::shared_ptr<eng::AudioClip> basketballerShootSound, basketScoreSumo, basketballerGrabBallSound;
  float basketballShootYFactor = 125;                           // the shot's upward force
  std::vector<eng::Ref<eng::GameObject>> releaseAnimatonPoint;  // one per hoop: Blue, Red, Green, Yellow

  BasketballController();
  static void registerMethods(eng::MethodTable& m);

  // ---- sounds ----
  // The pick-up sound, then the dribble loop (nothing at all with effects off).
  void BasketballerGrabBall();
  void BasketballerGrabBallLoop();
  // A bounce every 1.25 s until the shot or the carrier's elimination stops it.
  eng::Routine BasketballerGrabBallLoopNum();
  void BasketballerShoot();
  // The match controller's sound for a point.
  void BasketballerBasketSound();

  // The basket shot: a ball rises from the hoop of that colour and is gone 3 s later.
  void releaseChicken(std::string chickenColor) override;
  // An eliminated carrier's dribble ends with it.
  void DestroyTank() override;

  std::vector<eng::Ref<eng::GameObject>>& takeables() override { return BasketballBalls_; }
  const std::vector<eng::Ref<eng::GameObject>>& releasePoints() const override { return releaseAnimatonPoint; }

 protected:
  void onGrab() override;
  // The respawn leaves the pawn where it lies.
  void resetPose() override {}
};

}  // namespace game::joystick
