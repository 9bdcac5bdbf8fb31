// The KnockOut player: the spin-and-charge pawn on a platform crossed by rocks. A rock knocks
// the player back and makes it charge again by itself a moment later; whoever leaves the
// platform is out for the rest of the match.
#pragma once

#include "game/minigames/common/pawn.h"

namespace game::onebutton {

class KnockOutController : public minigames::PawnFrame {
  ENG_COMPONENT(KnockOutController)

 public:
  bool sumoActive = true;                     // still on the platform
  float addKnockForceFactor = 350;            // strength of a rock's knock-back
  bool thisKnockOutPlayerCanHitRocks = true;  // rocks act on the pawn only while true
  bool canAiSetterWorks = true;               // a rock hit schedules a re-press only while true
  eng::Ref<eng::GameObject> shadowIndicatorObj;

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  // Offline only: the online flag's release remnant is not this game's.
  void stopTank() override {
    if (minigames::offline()) PawnFrame::stopTank();
  }

  // ---- rocks ----
  // The knock-back of a rock that met the pawn; the rock is used up.
  void rockHit(eng::GameObject& rock);
  // Releases, then 0.75 to 2.5 s later charges again.
  eng::Routine hitAiSetter();

  // ---- the bot: charges after a wait scaled by the bot level ----
  eng::Routine AI_();

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "KnockOut_"; }
  // A released player slides on while it turns.
  void releaseBody() override {}
  // Out players stay under physics, three times as heavy.
  void eliminateBody() override;
};

// The rocks the pawn reacts to, by name.
inline constexpr std::string_view kRockName = "Rock__";

}  // namespace game::onebutton
