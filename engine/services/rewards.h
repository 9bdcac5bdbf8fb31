// The reward calendar: a daily calendar (one reward per day, claimed once a day) and a
// timed countdown (a reward each time it runs out), both on an injectable clock and
// keeping their own keys in the preferences store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/services/subscribers.h"

namespace eng {

// ---- time ----
// Seconds of local wall time (the epoch shifted by the local UTC offset), so day numbers
// change at local midnight.
using RewardClock = std::function<int64_t()>;
int64_t localClockSeconds();
// The clock that every calendar and countdown of this engine without a clock of its own
// reads; tests set it before a scene loads. Null: the local clock.
void setDefaultRewardClock(Engine& engine, RewardClock clock);
// "hh:mm:ss" (hours may exceed 24); negative counts as 0.
std::string formatDuration(int64_t seconds);

struct Reward {
  std::string unit = "coins";
  int reward = 0;           // gold
  std::string sprite;       // in the UI atlas
};

// ---- daily calendar ----
class DailyRewards : public Behaviour {
  ENG_COMPONENT(DailyRewards)

  std::vector<Reward> rewards;    // day 1, day 2, ...; after the last day it starts again
  bool keepOpen = true;           // the window stays open when there is nothing to claim
  bool resetOnMissedDay = true;   // a day without a claim starts the calendar again
  std::string keyPrefix = "DailyRewards";
  RewardClock clock;              // null: the local clock

  // The day that can be claimed today (1-based), or 0 when today's reward is taken.
  int availableReward() const;
  int lastReward() const;         // the day claimed last, 0 before the first claim
  const Reward* rewardOfDay(int day) const;
  int64_t secondsUntilNextDay() const;
  std::string formattedTimeLeft() const { return formatDuration(secondsUntilNextDay()); }
  bool initialized() const { return initialized_; }

  // Claims today's reward: raises onClaimPrize with the day, then stores the claim. With
  // nothing to claim it logs the refusal and pays nothing.
  void ClaimPrize();
  // Forgets the stored claims.
  void Reset();

  Subscribers<int> onClaimPrize;             // the day claimed
  Subscribers<bool, std::string> onInitialize;  // error flag and message

  void Start() override;

 private:
  int64_t now() const;
  int64_t today() const;
  // Keys are made again only when the prefix changes (the window reads them every frame).
  const std::string& dayKey() const;
  const std::string& rewardKey() const;
  mutable std::string keysFor_, dayKey_, rewardKey_;
  bool initialized_ = false;
};

// ---- timed countdown ----
class TimedRewards : public Behaviour {
  ENG_COMPONENT(TimedRewards)

  std::vector<Reward> rewards;
  int64_t countdownSeconds = 3600;  // from one claim to the next
  bool randomReward = false;        // the window claims a random reward instead of asking
  std::string keyPrefix = "TimedRewards";
  RewardClock clock;                // null: the local clock

  // The countdown starts when the component first starts on a device.
  int64_t secondsLeft() const;
  bool canClaim() const { return secondsLeft() == 0; }
  std::string formattedTimeLeft() const { return formatDuration(secondsLeft()); }

  // Records the claim and restarts the countdown, then raises onClaim. Refused (logged)
  // before the countdown is done or for an index outside the list.
  bool ClaimReward(int index);

  Subscribers<> onCanClaim;   // once each time the countdown runs out
  Subscribers<int> onClaim;   // the index claimed

  void Start() override;
  void Update() override;

 private:
  int64_t now() const;
  int64_t lastClaim() const;
  const std::string& key() const;
  mutable std::string keyFor_, key_;
  bool announced_ = false;
};

}  // namespace eng
