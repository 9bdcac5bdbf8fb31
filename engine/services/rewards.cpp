/*
 * Works out whether a reward is due by comparing a clock with the last claim kept in the
 * preferences store, so the state outlives a run of the program. The daily calendar compares day
 * numbers, the countdown compares seconds. Each reads its own clock if it has one, then the
 * engine's shared clock, then local time. The daily claim raises its event before storing and the
 * timed claim stores first, so their handlers see different states.
 */
#include "engine/services/rewards.h"

#include <charconv>
#include <ctime>

#include "engine/core/log.h"
#include "engine/services/prefs/prefs.h"

namespace eng {

// ---- time ----
int64_t localClockSeconds() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Example: at 82800 (23:00 UTC) with an offset of two hours the result is 90000, which today()
  // turns into day 1 instead of 0.
  return static_cast<int64_t>(t) + local.tm_gmtoff;
}

std::string formatDuration(int64_t s) {
  if (s < 0) s = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

namespace {
class RewardClocks final : public EngineModule {
 public:
  explicit RewardClocks(Engine&) {}
  RewardClock clock;
};

int64_t defaultNow() {
  if (Engine* e = Engine::currentOrNull())
    if (const RewardClock& c = e->module<RewardClocks>().clock) return c();
  return localClockSeconds();
}

// Rounds down where plain division rounds towards zero: -1 over 86400 gives -1, not 0, so times
// before the epoch get the right day.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// INT64_MIN means no usable value. The whole string must be a number in range, so "12x" is refused
// rather than read as 12.
int64_t storedSeconds(const std::string& key) {
  std::string s = Prefs::GetString(key);
  int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) ? INT64_MIN : v;
}
}  // namespace

void setDefaultRewardClock(Engine& engine, RewardClock clock) { engine.module<RewardClocks>().clock = std::move(clock); }

// ---- daily calendar ----
int64_t DailyRewards::now() const { return clock ? clock() : defaultNow(); }
int64_t DailyRewards::today() const { return floorDiv(now(), 86400); }

const std::string& DailyRewards::dayKey() const {
  if (keysFor_ != keyPrefix || dayKey_.empty()) {
    keysFor_ = keyPrefix;
    dayKey_ = keyPrefix + "_lastClaimDay";
    rewardKey_ = keyPrefix + "_lastReward";
  }
  return dayKey_;
}
const std::string& DailyRewards::rewardKey() const {
  dayKey();
  return rewardKey_;
}

int DailyRewards::lastReward() const { return Prefs::GetInt(rewardKey()); }

int DailyRewards::availableReward() const {
  const int days = static_cast<int>(rewards.size());
  if (days == 0) return 0;
  const int64_t lastDay = storedSeconds(dayKey());
  if (lastDay == INT64_MIN) return 1;
  // Example with 7 rewards and day 3 claimed on day number 100: 100 gives 0, 101 gives 4, and 102
  // gives 1, or 4 without resetOnMissedDay. After day 7 the next is 1.
  const int64_t t = today();
  if (t <= lastDay) return 0;  // claimed today (or the clock went back)
  if (t > lastDay + 1 && resetOnMissedDay) return 1;
  int next = lastReward() + 1;
  return next > days || next < 1 ? 1 : next;
}

const Reward* DailyRewards::rewardOfDay(int day) const {
  return day >= 1 && day <= static_cast<int>(rewards.size()) ? &rewards[day - 1] : nullptr;
}

int64_t DailyRewards::secondsUntilNextDay() const {
  int64_t n = now();
  return (floorDiv(n, 86400) + 1) * 86400 - n;
}

void DailyRewards::ClaimPrize() {
  int day = availableReward();
  if (day < 1) {
    Log::error("Error! The player is trying to claim the same reward twice.");
    return;
  }
  // Handlers run before the claim is stored, so availableReward() still returns this day to them.
  onClaimPrize.raise("daily claim", day);
  Prefs::SetString(dayKey(), std::to_string(today()));
  Prefs::SetInt(rewardKey(), day);
}

void DailyRewards::Reset() {
  Prefs::DeleteKey(dayKey());
  Prefs::DeleteKey(rewardKey());
}

void DailyRewards::Start() {
  initialized_ = true;
  if (rewards.empty()) {
    onInitialize.raise("daily calendar start", true, "no rewards in the calendar");
    return;
  }
  onInitialize.raise("daily calendar start", false, "");
}

// ---- timed countdown ----
int64_t TimedRewards::now() const { return clock ? clock() : defaultNow(); }

const std::string& TimedRewards::key() const {
  if (keyFor_ != keyPrefix || key_.empty()) {
    keyFor_ = keyPrefix;
    key_ = keyPrefix + "_lastClaimTime";
  }
  return key_;
}

int64_t TimedRewards::lastClaim() const { return storedSeconds(key()); }

int64_t TimedRewards::secondsLeft() const {
  int64_t last = lastClaim();
  if (last == INT64_MIN) return countdownSeconds;  // not started on this device yet
  // With a claim at 1000 and a countdown of 3600, a clock at 2000 leaves 2600 and one at 5000
  // leaves 0. At 400 the sum is 4200, capped to 3600.
  int64_t left = last + countdownSeconds - now();
  return left < 0 ? 0 : left > countdownSeconds ? countdownSeconds : left;
}

bool TimedRewards::ClaimReward(int index) {
  if (index < 0 || index >= static_cast<int>(rewards.size())) {
    Log::error("timed reward " + std::to_string(index) + " does not exist");
    return false;
  }
  if (!canClaim()) {
    Log::error("timed reward claimed before its countdown ran out");
    return false;
  }
  // Stored before the event, so handlers already find the new countdown running.
  Prefs::SetString(key(), std::to_string(now()));
  announced_ = false;
  onClaim.raise("timed claim", index);
  return true;
}

void TimedRewards::Start() {
  // Written only when no start time is stored, so a later run continues the countdown instead of
  // restarting it.
  if (lastClaim() == INT64_MIN) Prefs::SetString(key(), std::to_string(now()));
  Update();
}

void TimedRewards::Update() {
  // A clock set back restarts the countdown rather than stalling it.
  if (int64_t last = lastClaim(); last != INT64_MIN && last > now()) Prefs::SetString(key(), std::to_string(now()));
  if (announced_ || !canClaim()) return;
  announced_ = true;
  onCanClaim.raise("timed reward ready");
}

}  // namespace eng
