// The daily calendar and the timed countdown on an injected clock.
#include <gtest/gtest.h>

#include "engine/services/rewards.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks the reward rules without any window: the calendar pays by whole days of 86400 seconds,
// the countdown by elapsed seconds. The fixtures own "now", which the components read through
// their clock, so a test moves time by plain arithmetic. Some answers follow the clock at once,
// while initialisation and the countdown's announcement are checked after an engine step.
constexpr int64_t kDay = 86400;

class RewardsTest : public fixtures::EngineTest {
 protected:
  // Reward i pays i * 10. Clock and listener are attached before the step because the calendar
  // initialises in it.
  DailyRewards* calendar(int days) {
    auto* d = make("DailyRewards")->AddComponent<DailyRewards>();
    for (int i = 1; i <= days; ++i) d->rewards.push_back({"coins", i * 10, "coin"});
    d->clock = [this] { return now; };
    d->onClaimPrize.add([this](int day) { claimed.push_back(day); });
    engine->step();
    return d;
  }
  int64_t now = 20000 * kDay + 10 * 3600;  // 10:00 on some day
  std::vector<int> claimed;
};

TEST_F(RewardsTest, OneClaimADayAndTheNextDayAfterMidnight) {
  DailyRewards* d = calendar(7);
  EXPECT_TRUE(d->initialized());
  EXPECT_EQ(d->availableReward(), 1);
  d->ClaimPrize();
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_EQ(d->availableReward(), 0);
  EXPECT_EQ(d->lastReward(), 1);

  Log::Capture log;
  d->ClaimPrize();  // the same day again
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_TRUE(log.contains("Error! The player is trying to claim the same reward twice.", LogLevel::Error));

  now = 20000 * kDay + kDay - 1;  // 23:59:59
  EXPECT_EQ(d->availableReward(), 0);
  EXPECT_EQ(d->secondsUntilNextDay(), 1);
  EXPECT_EQ(d->formattedTimeLeft(), "00:00:01");
  now += 1;  // midnight
  EXPECT_EQ(d->availableReward(), 2);
  EXPECT_EQ(d->rewardOfDay(2)->reward, 20);
  d->ClaimPrize();
  EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
}

TEST_F(RewardsTest, MissedDayStartsAgainAndTheLastDayWraps) {
  DailyRewards* d = calendar(2);
  d->ClaimPrize();
  now += kDay;
  d->ClaimPrize();
  now += kDay;
  EXPECT_EQ(d->availableReward(), 1);  // after day 2 of 2
  d->ClaimPrize();
  // The last claim was on day 20002 and it is now day 20004, so the series restarts at 1. With
  // resetOnMissedDay off it carries on from reward 1 to 2.
  now += 2 * kDay;                      // a day skipped
  EXPECT_EQ(d->availableReward(), 1);
  d->resetOnMissedDay = false;
  EXPECT_EQ(d->availableReward(), 2);
}

TEST_F(RewardsTest, ClaimsAreStoredAndAClockSetBackPaysNothing) {
  DailyRewards* d = calendar(7);
  d->ClaimPrize();
  EXPECT_TRUE(Prefs::HasKey("DailyRewards_lastClaimDay"));
  EXPECT_EQ(Prefs::GetInt("DailyRewards_lastReward"), 1);
  // Now day 19997, before the stored claim on day 20000: nothing is offered until Reset() forgets
  // that claim.
  now -= 3 * kDay;
  EXPECT_EQ(d->availableReward(), 0);
  d->Reset();
  EXPECT_EQ(d->availableReward(), 1);
}

TEST_F(RewardsTest, TheEnginesDefaultClockServesCalendarsWithoutTheirOwn) {
  int64_t engineNow = 30000 * kDay + 3600;
  setDefaultRewardClock(*engine, [&] { return engineNow; });
  auto* d = make("Calendar")->AddComponent<DailyRewards>();
  d->rewards = {{"coins", 5, "coin"}, {"coins", 6, "coin"}};
  auto* t = make("Countdown")->AddComponent<TimedRewards>();
  t->countdownSeconds = 600;
  engine->step();
  d->ClaimPrize();
  EXPECT_EQ(d->availableReward(), 0);
  // The engine clock stands at 01:00, which leaves 82800 seconds of the day.
  EXPECT_EQ(d->secondsUntilNextDay(), kDay - 3600);
  EXPECT_EQ(t->secondsLeft(), 600);
  engineNow += kDay;
  EXPECT_EQ(d->availableReward(), 2);
  // A whole day exceeds the 600-second countdown; the remainder stops at 0 and does not go
  // negative.
  EXPECT_EQ(t->secondsLeft(), 0);
  d->clock = [] { return int64_t{30000} * kDay; };  // its own clock wins
  EXPECT_EQ(d->availableReward(), 0);
}

TEST_F(RewardsTest, EmptyCalendarReportsAnInitialisationError) {
  auto* d = make("Empty")->AddComponent<DailyRewards>();
  bool error = false;
  // Added before the step, since the error is reported during initialisation.
  d->onInitialize.add([&](bool e, std::string) { error = e; });
  engine->step();
  EXPECT_TRUE(error);
  EXPECT_EQ(d->availableReward(), 0);
}

class TimedTest : public fixtures::EngineTest {
 protected:
  TimedRewards* timer() {
    auto* t = make("TimedRewards")->AddComponent<TimedRewards>();
    t->rewards = {{"coins", 25, "coin"}, {"coins", 50, "coin"}};
    t->countdownSeconds = 600;
    t->clock = [this] { return now; };
    t->onCanClaim.add([this] { ++ready; });
    t->onClaim.add([this](int i) { claims.push_back(i); });
    engine->step();
    return t;
  }
  int64_t now = 1'000'000;
  int ready = 0;
  std::vector<int> claims;
};

TEST_F(TimedTest, CountdownAnnouncesOnceAndAClaimRestartsIt) {
  TimedRewards* t = timer();
  EXPECT_EQ(t->secondsLeft(), 600);
  EXPECT_FALSE(t->ClaimReward(0));  // not yet
  now += 599;
  engine->step(3);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(t->formattedTimeLeft(), "00:00:01");
  now += 1;
  // Three frames with the reward ready, yet one announcement: it marks the change to ready, not
  // the state.
  engine->step(3);
  EXPECT_EQ(ready, 1);
  // A refused index leaves the ready reward unclaimed, so the valid claim that follows still
  // succeeds.
  EXPECT_FALSE(t->ClaimReward(2));  // no such reward
  EXPECT_TRUE(t->ClaimReward(1));
  EXPECT_EQ(claims, std::vector<int>{1});
  EXPECT_EQ(t->secondsLeft(), 600);
  now += 600;
  engine->step();
  EXPECT_EQ(ready, 2);
}

TEST_F(TimedTest, AClockSetBackRestartsTheCountdown) {
  TimedRewards* t = timer();
  // Kept against the old start, the wait would grow to 100600 seconds. Restarting from the earlier
  // time limits it to 600, and the reward is ready 600 seconds later although the clock is still
  // behind where it began.
  now -= 100000;
  engine->step();
  EXPECT_EQ(t->secondsLeft(), 600);
  now += 600;
  EXPECT_TRUE(t->canClaim());
}

}  // namespace
