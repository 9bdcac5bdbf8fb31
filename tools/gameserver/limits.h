// The limits in front of the actions: a token bucket of requests per client address, and a
// budget of failed identity attempts shared by every address, past which failures wait longer
// and longer, so guessing device ids from many addresses takes weeks. Each has its own lock.
#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

using LimitClock = std::chrono::steady_clock;

class TokenBucket {
 public:
  TokenBucket(double perSecond, double burst);
  // Takes a token for the address: false when it has none, with the whole seconds until it has.
  bool take(const std::string& address, LimitClock::time_point now, int& retryAfter);

 private:
  struct Bucket {
    double tokens;
    LimitClock::time_point at;
  };
  std::mutex mu_;
  double perSecond_, burst_;
  std::unordered_map<std::string, Bucket> buckets_;
  LimitClock::time_point lastSweep_{};
};

class GuessBudget {
 public:
  static constexpr auto kMaxDelay = std::chrono::hours(1);

  // freeADay failed attempts a day go unslowed; the n-th one past them in the last day waits
  // n seconds, at most an hour.
  explicit GuessBudget(int freeADay);
  // Counts a failed attempt: how long its reply waits.
  LimitClock::duration failed(LimitClock::time_point now);

  // ---- one waiting failure per address; meanwhile the address is refused ----
  bool waiting(const std::string& address);
  void startWaiting(const std::string& address);
  void stopWaiting(const std::string& address);

 private:
  std::mutex mu_;
  int freeADay_;
  std::array<int, 24> hours_{};  // failures in each of the last 24 hours, by hour
  long hour_ = -1;               // the hour hours_ ends with
  std::unordered_map<std::string, int> waiting_;
};

}  // namespace gameserver
