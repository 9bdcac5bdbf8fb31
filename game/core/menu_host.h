// What the pieces both games share (the jersey shop on the host's own object, the level and
// the reward windows, the cups screen) ask of the controller of their scene. The hub's
// MenuController is one host; the soccer game keeps its own on "MainObj".
#pragma once

#include "engine/core/eng.h"

namespace game::shop {
class ShopPage;
}

namespace game {

class MenuHost : public eng::Behaviour {
 public:
  // ---- gold and the reward sounds ----
  // Credits the gold at once and flies it to the counters (a level's rise, reward claims).
  virtual void goldVerExternal(int Gold) = 0;
  virtual void levelUpSoundInstant() = 0;
  virtual void levelBonusSoundInstant() = 0;
  virtual void newCupOpenPlayInstant() = 0;

  // ---- the reward windows ----
  // A window showed or closed: whether a reward window is open, and a full-screen page.
  virtual void rewardWindowShown(bool rewardOpen, bool specificUI) = 0;
  // The first start's questions are still to come: a reward window waits for them.
  virtual bool onboardingPending() const = 0;

  // ---- the cups screen ----
  virtual bool cupsPickOpen() const = 0;                // the screen is up: touches pick cups
  virtual void cupsDetailOpened() = 0;                  // a cup's detail view shows
  virtual void xpVerExternal(float Xp) = 0;             // a claim's experience
  virtual void ButtonClickPlay() = 0;
  virtual void closeCupsExplanationModeScreen() = 0;    // after a claim
  virtual void newCupOpenPlayDelayed() = 0;             // the claimed cup's sound, 0.5 s later

  // ---- the shop on the host's object ----
  virtual void shopOpening(shop::ShopPage& page) = 0;  // before the page opens
  virtual void shopOpenChanged(bool open) = 0;         // while open, the back key closes it
  virtual int shopPlayerCount() const = 0;             // previews and name fields shown
  virtual void shopNeedsLevel(int level) = 0;          // a purchase above the player's level
  virtual void inInsuffGoldPanelOpen() = 0;            // a purchase the purse cannot pay
  virtual void CoinSpendingPlay() = 0;                 // a purchase paid
  virtual void shopClosed(shop::ShopPage& page) = 0;   // closed without a start: where it leads
};

}  // namespace game
