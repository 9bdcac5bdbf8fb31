// Counts identity attempts (registrations, failed logins) per client address in a window, so
// the device space cannot be searched from one address and other addresses never wait. It
// has its own lock.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

class AttemptLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  AttemptLimiter(int perWindow, Clock::duration window);

  // True while the address has used its attempts of the current window.
  bool limited(const std::string& address, Clock::time_point now);
  void count(const std::string& address, Clock::time_point now);
  // Whole seconds until the address's window passes.
  int secondsLeft(const std::string& address, Clock::time_point now);

 private:
  struct Window {
    Clock::time_point start;
    int attempts = 0;
  };
  void forgetPassed(Clock::time_point now);
  std::mutex mu_;
  int perWindow_;
  Clock::duration window_;
  std::unordered_map<std::string, Window> windows_;
  Clock::time_point lastSweep_{};
};

}  // namespace gameserver
