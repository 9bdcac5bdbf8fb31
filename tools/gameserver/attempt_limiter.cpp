#include "tools/gameserver/attempt_limiter.h"

#include <iterator>
#include <mutex>

namespace gameserver {

namespace {
// Passed windows are swept once the table grows this big, at most once a second, so addresses
// cost no memory for long and a table of many costs no attempt a walk through it.
constexpr size_t kSweepSize = 4096;
constexpr auto kSweepEvery = std::chrono::seconds(1);
}  // namespace

AttemptLimiter::AttemptLimiter(int perWindow, Clock::duration window) : perWindow_(perWindow), window_(window) {}

bool AttemptLimiter::limited(const std::string& address, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = windows_.find(address);
  return it != windows_.end() && now - it->second.start < window_ && it->second.attempts >= perWindow_;
}

void AttemptLimiter::count(const std::string& address, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mu_);
  if (windows_.size() >= kSweepSize && now - lastSweep_ >= kSweepEvery) {
    lastSweep_ = now;
    forgetPassed(now);
  }
  Window& w = windows_[address];
  if (w.attempts == 0 || now - w.start >= window_) w = Window{now, 0};
  ++w.attempts;
}

int AttemptLimiter::secondsLeft(const std::string& address, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = windows_.find(address);
  if (it == windows_.end()) return 0;
  auto left = it->second.start + window_ - now;
  return left <= Clock::duration::zero() ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void AttemptLimiter::forgetPassed(Clock::time_point now) {
  for (auto it = windows_.begin(); it != windows_.end();)
    it = now - it->second.start >= window_ ? windows_.erase(it) : std::next(it);
}

}  // namespace gameserver
