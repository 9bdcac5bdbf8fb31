/*
 * Decides whether a request may pass and how long a failed attempt's reply is delayed. Both
 * classes work out elapsed time lazily from the time the caller passes in, so no thread refills
 * buckets or ages counts. TokenBucket keeps fractional tokens per address, while GuessBudget keeps
 * one ring of hourly counts for all addresses.
 */
#include "tools/gameserver/limits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace gameserver {

namespace {
// Full buckets are swept once the table grows this big, at most once a second, so addresses
// cost no memory for long and a table of many costs no request a walk through it.
constexpr size_t kSweepSize = 4096;
constexpr auto kSweepEvery = std::chrono::seconds(1);
}  // namespace

TokenBucket::TokenBucket(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

bool TokenBucket::take(const std::string& address, LimitClock::time_point now, int& retryAfter) {
  std::lock_guard<std::mutex> lock(mu_);
  auto refill = [&](Bucket& b) {
    double seconds = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, seconds) * perSecond_);
    b.at = now;
  };
  if (buckets_.size() >= kSweepSize && now - lastSweep_ >= kSweepEvery) {
    lastSweep_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      refill(it->second);
      // A full bucket equals a missing one, as a new address also starts with burst_ tokens.
      it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!added) refill(b);
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return true;
  }
  // At 0.25 tokens a second with 0.5 left, (1 - 0.5) / 0.25 gives 2 seconds.
  retryAfter = std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / perSecond_)));
  return false;
}

GuessBudget::GuessBudget(int freeADay) : freeADay_(freeADay) {}

LimitClock::duration GuessBudget::failed(LimitClock::time_point now) {
  std::lock_guard<std::mutex> lock(mu_);
  long hour = static_cast<long>(std::chrono::duration_cast<std::chrono::hours>(now.time_since_epoch()).count());
  if (hour_ < 0 || hour - hour_ >= static_cast<long>(hours_.size())) {
    hours_.fill(0);
  } else {
    // Clears the slots of hours that passed without a failure: from hour 30 to 33, slots 7, 8 and
    // 9.
    for (long h = hour_ + 1; h <= hour; ++h) hours_[static_cast<size_t>(h) % hours_.size()] = 0;
  }
  hour_ = hour;
  ++hours_[static_cast<size_t>(hour) % hours_.size()];
  int day = std::accumulate(hours_.begin(), hours_.end(), 0);
  if (day <= freeADay_) return LimitClock::duration::zero();
  // With 100 free, the 103rd failure waits 3 seconds.
  return std::min<LimitClock::duration>(std::chrono::seconds(day - freeADay_), kMaxDelay);
}

bool GuessBudget::waiting(const std::string& address) {
  std::lock_guard<std::mutex> lock(mu_);
  return waiting_.count(address) > 0;
}

void GuessBudget::startWaiting(const std::string& address) {
  std::lock_guard<std::mutex> lock(mu_);
  ++waiting_[address];
}

void GuessBudget::stopWaiting(const std::string& address) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = waiting_.find(address);
  // Counted, so the address stays waiting until each start has had its stop.
  if (it != waiting_.end() && --it->second <= 0) waiting_.erase(it);
}

}  // namespace gameserver
