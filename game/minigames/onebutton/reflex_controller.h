// Reflex: each press strikes at the water. A strike while the good fish is up scores, one at
// the bad fish costs; every strike spends one of five shots, which come back one by one. The
// fish, the scores and the clock are the match controller's.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "game/minigames/onebutton/pusher.h"

namespace game::onebutton {

class ReflexController : public Pusher {
  ENG_COMPONENT(ReflexController)

 public:
  bool reflexActive = true;          // nothing in the Reflex match clears it
  int currentAmmoCount = 5;          // shots left, 0 to 5
  float tankAmmoReloadSpeed = 0.5f;  // seconds per reloaded shot
  bool canReflexPlayerAttack = true;  // false while a strike is under way
  float reflexAttackFactor = 0;      // the strike pose, 0 to -1 and back

  ReflexController();
  static void registerMethods(eng::MethodTable& m);

  // ---- the button ----
  // A strike, when a shot is left and no strike is under way; it scores on a fish that is up.
  void moveTank() override;
  void stopTank() override;
  // ---- the match controller's calls at a catch ----
  void playScoreReflexPos();
  void playScoreReflexNeg();
  // ---- strikes and shots ----
  void updateAmmoUI();
  eng::Routine attackReflexNum();
  eng::Routine tankAmmoReload();
  eng::Routine resetFailUI(std::string playerColor);
  // Reacts to a fish that is up, now and then striking late or at the bad one.
  eng::Routine AI_();

  // The strike pose, fed to the character every frame.
  void Update() override;

 protected:
  bool& aliveFlag() override { return reflexActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Reflex_"; }

 private:
  eng::TweenHandle strike_;
};

inline constexpr int kReflexShots = 5;

}  // namespace game::onebutton
