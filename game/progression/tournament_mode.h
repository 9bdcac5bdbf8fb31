// The hub's tournament on the menu's "Scene", beside the menu controller: the tier buttons
// with their level gate and fee, the in-progress markers, the prize claim and the resets.
// The menu controller enters and leaves the mode, opens the bracket and starts the matches.
#pragma once

#include "engine/core/eng.h"

namespace game::menu {
class MenuController;
}

namespace game::progression {

// What a finished tournament adds on top of its prize.
inline constexpr float kTournamentClaimXp = 0.05f;

class TournamentMode : public eng::Behaviour {
  ENG_COMPONENT(TournamentMode)

  static void registerMethods(eng::MethodTable& m);

  // The menu controller on the same object, taken in the menu scene only.
  eng::Ref<menu::MenuController> MenuController;

  // Takes the controller and runs the reset, before the menu's own start may open the bracket.
  void Awake() override;

  // ---- the tier buttons of the choice panel ----
  void Tournament_1();
  void Tournament_2();
  void Tournament_3();

  // ---- markers, claim and resets ----
  void tournamentCheck();
  void resetTournamentMode();
  void getRewardClaimTournament();
  eng::Routine successendTournament();

 private:
  void enterTier(int tier);
};

}  // namespace game::progression
