// The soccer scene's host of the shared pieces on "MainObj": the jersey shop beside it, the
// level, the daily-reward window and the cups on "PluginDeposu" pay and sound through the
// soccer game's own awards, panels and sounds.
#pragma once

#include "game/core/menu_host.h"

namespace game::soccer {

class SoccerMenuHost : public game::MenuHost {
  ENG_COMPONENT(SoccerMenuHost)

  // Coins of a gold grant that is not the match's or a mission's (a level's rise, a claim).
  int grantIcons = 16;
  // Stars of a cup claim's experience.
  int claimStars = 3;

  static void registerMethods(eng::MethodTable& t);

  // ---- gold and sounds ----
  void goldVerExternal(int Gold) override;
  void levelUpSoundInstant() override;
  void levelBonusSoundInstant() override;
  void newCupOpenPlayInstant() override;
  // The soccer overlay keeps its own open flags.
  void rewardWindowShown(bool, bool) override {}
  bool onboardingPending() const override { return false; }

  // ---- the cups screen: its open flags are the main script's ----
  bool cupsPickOpen() const override;
  void cupsDetailOpened() override;
  void xpVerExternal(float Xp) override;
  void ButtonClickPlay() override;
  void closeCupsExplanationModeScreen() override;
  void newCupOpenPlayDelayed() override;
  eng::Routine newCupOpenPlayNum();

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
