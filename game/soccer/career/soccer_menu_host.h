// The soccer scene's host of the shared pieces on "MainObj": the jersey shop beside it, the
// level and the daily-reward window pay and sound through the soccer game's own awards,
// panels and sounds.
#pragma once

#include "game/core/menu_host.h"

namespace game::soccer {

class SoccerMenuHost : public game::MenuHost {
  ENG_COMPONENT(SoccerMenuHost)

  // Coins of a gold grant that is not the match's or a mission's (a level's rise, a claim).
  int grantIcons = 16;

  static void registerMethods(eng::MethodTable& t);

  // ---- gold and sounds ----
  void goldVerExternal(int Gold) override;
  void levelUpSoundInstant() override;
  void levelBonusSoundInstant() override;
  void newCupOpenPlayInstant() override;
  // The soccer overlay keeps its own open flags.
  void rewardWindowShown(bool, bool) override {}
  bool onboardingPending() const override { return false; }

  // ---- the jersey shop ----
  void shopOpening(game::shop::ShopPage&) override {}
  void shopOpenChanged(bool open) override;
  int shopPlayerCount() const override;
  void shopNeedsLevel(int level) override;
  void inInsuffGoldPanelOpen() override;
  void CoinSpendingPlay() override;
  void shopClosed(game::shop::ShopPage& page) override;
};

}  // namespace game::soccer
