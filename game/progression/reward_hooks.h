// What the game adds to the reward calendar's windows: every claim pays through the menu's
// gold grant and is recorded, the daily window marks the menu busy while it shows, the
// texts follow the system language, and close requests arrive through the store.
#pragma once

#include <string_view>

#include "engine/core/eng.h"
#include "engine/services/reward_windows.h"

namespace game {
class MenuHost;
}

namespace game::progression {

// ---- claim records ----
// The stored amount of the last claim times `factor` (the doubled payouts), never below 0
// nor above the purse's limit; a bad stored amount is logged and reads 0.
int claimedAmountTimes(std::string_view key, int factor);
// One more claim counted, saturating; a bad stored count is logged and starts again at 0.
void countClaim(std::string_view key);

// The menu controller on "Scene" that pays the claims; logged when there is none.
MenuHost* rewardMenu(const eng::Component& who);

// ---- the daily window ----
class DailyRewardHooks : public eng::Behaviour {
  ENG_COMPONENT(DailyRewardHooks)

 public:
  static constexpr int executionOrder = 1;  // after the window, so its panel shows first

  eng::Ref<eng::DailyRewardsInterface> window;  // null: the one on this object
  eng::Ref<MenuHost> menuController;  // found on "Scene" when created, unless the scene set one

  void Awake() override;
  void Start() override;
  // The close requests of the store ("dailyRewCloseTrigger", "dailyRewInPanelCloseTrigger").
  void Update() override;

 private:
  void pay(int day);
  void setMenuFlags(bool rewardOpen, bool specificUI);
};

// ---- the timed window ----
class TimedRewardHooks : public eng::Behaviour {
  ENG_COMPONENT(TimedRewardHooks)

 public:
  static constexpr int executionOrder = 1;

  eng::Ref<eng::TimedRewardsInterface> window;  // null: the one on this object
  eng::Ref<MenuHost> menuController;

  void Awake() override;
  void Start() override;
  // The close request of the store ("timedRewInPanelCloseTrigger").
  void Update() override;

 private:
  void pay(int index);
};

}  // namespace game::progression
